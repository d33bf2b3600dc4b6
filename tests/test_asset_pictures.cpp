// Checks the generated pictures: every listed picture decodes at its declared size
// with alpha, every picture the game names exists, and the sizes keep the layout's
// hit tests and figure assembly working.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

namespace {

const std::string kRoot = assetRoot() + "/";

struct Size {
    int w = 0, h = 0;
};

std::map<std::string, Size> readSizes() {
    std::map<std::string, Size> out;
    std::ifstream in(kRoot + ".sizes");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto t1 = line.find('\t');
        auto t2 = line.find('\t', t1 + 1);
        out[line.substr(0, t1)] = {std::stoi(line.substr(t1 + 1, t2 - t1 - 1)), std::stoi(line.substr(t2 + 1))};
    }
    return out;
}

std::map<std::string, std::vector<double>> readGeometry() {
    std::map<std::string, std::vector<double>> out;
    std::ifstream in(kRoot + ".geometry");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, v;
        std::getline(fields, name, '\t');
        while (std::getline(fields, v, '\t')) out[name].push_back(std::stod(v));
    }
    return out;
}

// Axis-aligned box of a sprite: position, anchor, size (and uniform scale).
struct Box {
    double x0, y0, x1, y1;
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box boxOf(double px, double py, double w, double h, double ax = 0.5, double ay = 0.5, double s = 1.0) {
    return {px - ax * w * s, py - ay * h * s, px + (1 - ax) * w * s, py + (1 - ay) * h * s};
}

class AssetPictures : public ::testing::Test {
protected:
    void SetUp() override {
        sizes = readSizes();
        geo = readGeometry();
        ASSERT_FALSE(sizes.empty()) << "no " << kRoot << ".sizes";
        ASSERT_FALSE(geo.empty()) << "no " << kRoot << ".geometry";
    }
    const std::vector<double>& g(const std::string& name) {
        auto it = geo.find(name);
        EXPECT_NE(it, geo.end()) << name;
        static const std::vector<double> zeros(4, 0.0);
        return it == geo.end() ? zeros : it->second;
    }
    std::map<std::string, Size> sizes;
    std::map<std::string, std::vector<double>> geo;
};

TEST_F(AssetPictures, EveryListedPictureDecodesAtItsSizeWithAlpha) {
    IMG_Init(IMG_INIT_PNG);
    for (const auto& [path, size] : sizes) {
        SDL_Surface* s = IMG_Load((kRoot + path).c_str());
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, size.w) << path;
        EXPECT_EQ(s->h, size.h) << path;
        EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(s->format->format)) << path << " has no alpha";
        SDL_FreeSurface(s);
    }
}

TEST_F(AssetPictures, EveryPictureTheGameNamesIsListed) {
    std::ifstream in(WARDMEDIC_SOURCE_DIR "/assets/asset-list.txt");
    ASSERT_TRUE(in.good()) << "assets/asset-list.txt is missing";
    std::string line;
    int pngs = 0;
    while (std::getline(in, line)) {
        if (line.size() < 4 || line.compare(line.size() - 4, 4, ".png") != 0) continue;
        ++pngs;
        EXPECT_TRUE(sizes.count(line)) << "missing picture: " << line;
    }
    EXPECT_GT(pngs, 0);
    // Frame sets: atlases are drawn and the definitions exist beside them.
    for (const char* base : {"heartoperationscene/used tool/scissor", "earscene/water/water"}) {
        EXPECT_TRUE(sizes.count(std::string(base) + ".png")) << base;
        EXPECT_TRUE(std::ifstream(kRoot + base + ".plist").good()) << base;
    }
}

TEST_F(AssetPictures, HitAreasFollowTheLayout) {
    // The finishing button, centred beyond the right edge, reaches under the hint hand.
    const auto& fs = g("finish_button_size");
    const auto& fp = g("finish_button_pos");
    const auto& hand = g("hint_hand_pos");
    EXPECT_EQ(sizes["common/1.png"].w, fs[0]);
    EXPECT_TRUE(boxOf(fp[0], fp[1], fs[0], fs[1]).contains(hand[0], hand[1]));

    // The scope's window lies on the machine's head, and the finding, reached when it lies
    // on the probe, shows whole inside the window. Machine picture points, origin at its
    // lower-left corner; the machine is held at the finger, anchor (0.2, 0.5).
    const Size m = sizes["checkupscene/x-ray/machine.png"];
    const Size marker = sizes["checkupscene/x-ray/wound.png"];
    const auto& probe = g("xray_probe_pos");
    const auto& win = g("xray_window");
    const Box window = boxOf(0.2 * m.w + win[0], 0.5 * m.h + win[1], win[2], win[3], 0, 0);
    const Box machine = boxOf(0, 0, m.w, m.h, 0, 0);
    EXPECT_TRUE(machine.contains(window.x0, window.y0) && machine.contains(window.x1, window.y1))
        << "the x-ray view shows beside the machine: window x " << window.x0 << ".." << window.x1 << ", y "
        << window.y0 << ".." << window.y1 << " of a " << m.w << " x " << m.h << " machine";
    const Box finding = boxOf(probe[0], probe[1], marker.w, marker.h);
    EXPECT_TRUE(window.contains(finding.x0, finding.y0) && window.contains(finding.x1, finding.y1))
        << "the finding at the probe (" << probe[0] << ", " << probe[1] << ") is cut by the window's edge";

    // The patient's face child lies under the oxygen mask's target ring.
    const Size body = sizes["checkupscene/character/body-1.png"];
    const auto& bp = g("patient_body_pos");
    const auto& face = g("patient_face_child");
    const auto& mask = g("mask_target");
    EXPECT_NEAR(bp[0] - body.w / 2.0 + face[0], mask[0], 3.0);
    EXPECT_NEAR(bp[1] - body.h / 2.0 + face[1], mask[1], 3.0);
}

TEST_F(AssetPictures, JumpContactHoldsOnTheTileUnderTheDoctorOnly) {
    const Size tile = sizes["jumpingGame/0.png"];
    const Size doc = sizes["jumpingGame/doctor.png"];
    const double scale = g("jump_tile_scale")[0];
    const auto& rest = g("jump_doctor_rest");
    const Box doctor = boxOf(rest[0], rest[1], doc.w, doc.h);
    struct Case {
        const char* station;
        bool touches;
    };
    for (const Case& c : {Case{"jump_s4", true}, Case{"jump_s3", false}, Case{"jump_s5", false}}) {
        const auto& st = g(c.station);
        for (const char* candy : {"jump_candy_good", "jump_candy_bad"}) {
            const auto& cp = g(candy);
            // The tile is anchored at its bottom centre and scaled about it.
            const double wx = st[0] + (cp[0] - tile.w / 2.0) * scale;
            const double wy = st[1] + cp[1] * scale;
            EXPECT_EQ(doctor.contains(wx, wy), c.touches) << c.station << " " << candy;
        }
    }
    // Before the first jump the doctor stands at its start and touches no candy of S4.
    const auto& s4 = g("jump_s4");
    const Box start = boxOf(0.095313 * 640, 0.475417 * 960, doc.w, doc.h);
    EXPECT_FALSE(start.contains(s4[0] + (g("jump_candy_good")[0] - tile.w / 2.0) * scale,
                                s4[1] + g("jump_candy_good")[1] * scale));
}

TEST_F(AssetPictures, DoctorFigureAssemblesInTheDialogueAndDressUpRoom) {
    const Size head = sizes["doctor dressup/character/face.png"];
    const Size coat = sizes["doctor dressup/coat/1.png"];
    const Size body = sizes["doctor dressup/character/body.png"];
    const Size pants = sizes["doctor dressup/character/pent.png"];
    const Size cap = sizes["doctor dressup/caps/1.png"];
    const auto& faceC = g("doctor_face_centre");  // face circle in head space: x, y, radius
    for (const std::string scene : {"dialogue", "dressup"}) {
        SCOPED_TRACE(scene);
        const auto& hp = g(scene + "_head_pos");
        const auto& cp = g(scene + "_coat_pos");
        const auto& bp = g(scene + "_body_pos");
        const auto& pp = g(scene + "_pants_pos");
        const Box h = boxOf(hp[0], hp[1], head.w, head.h);
        const Box c = boxOf(cp[0], cp[1], coat.w, coat.h);
        const Box b = boxOf(bp[0], bp[1], body.w, body.h);
        const Box p = boxOf(pp[0], pp[1], pants.w, pants.h);
        const double chin = h.y0 + faceC[1] - faceC[2];
        // Head above the coat: the coat (drawn over the head) stops at the chin and
        // leaves at most a small gap for the neck.
        EXPECT_LE(c.y1, chin + 8);
        EXPECT_GE(c.y1, h.y0 - 20);
        EXPECT_LT(std::abs(hp[0] - cp[0]), coat.w / 4.0);
        // Coat over the body: the body reaches up to the head, the coat lies across it.
        EXPECT_GE(b.y1, h.y0);
        EXPECT_LT(b.x0, c.x0 + 40);
        EXPECT_GT(b.x1, c.x1 - 40);
        // Trousers tuck under the coat.
        EXPECT_GT(p.y1, c.y0 + 20);
        EXPECT_LT(p.y1, c.y1);
        // Cap child (66.4, 149.3 in head space) covers the top of the face.
        const double capBottom = h.y0 + 0.155508 * 960 - cap.h / 2.0;
        EXPECT_LT(capBottom, h.y0 + faceC[1] + faceC[2]);
        EXPECT_GT(capBottom, h.y0 + faceC[1]);
    }
    // Dress-up room: the shoes meet the trousers' hem.
    const Size shoes = sizes["doctor dressup/character/shoes.png"];
    const auto& sp = g("dressup_shoes_pos");
    const auto& pp = g("dressup_pants_pos");
    const double hem = pp[1] - pants.h / 2.0;
    EXPECT_LT(hem, sp[1] + shoes.h / 2.0);
    EXPECT_GT(hem, sp[1] - shoes.h / 2.0);
}

}  // namespace
