// Checks the generated asset tree against the asset lists, decodes every sound and
// font, and makes sure every asset name written in the sources exists.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/Mixer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(assetRoot());
const fs::path kSource = WARDMEDIC_SOURCE_DIR;
const fs::path kShared = WARDMEDIC_SHARED_DIR;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so callers see a
// failed search or parse rather than an exception.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One relative path a line; only a trailing CR is dropped (names may hold spaces).
std::vector<std::string> readList(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// The length test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Puts each name on its own line in quotes, so that spaces at either end of a name show in a
// failure message.
std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += "\n  \"" + s + "\"";
    return out;
}

// The asset files the game names, kept with the source; extra-assets.txt adds our own.
const fs::path kAssetList = kSource / "assets" / "asset-list.txt";

// Joins the two lists without dropping repeats, so a name that stands twice, even once in each
// list, can still be reported.
std::vector<std::string> listedAssets() {
    auto all = readList(kAssetList);
    auto extra = readList(kSource / "assets" / "extra-assets.txt");
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// Every regular file under the tree, relative, '/'-separated; the stamp folder is left out.
std::set<std::string> treeFiles() {
    std::set<std::string> out;
    // The directory iterator throws on a missing folder; an empty set lets the tests report the
    // missing tree themselves.
    if (!fs::is_directory(kAssets)) return out;
    for (auto it = fs::recursive_directory_iterator(kAssets); it != fs::recursive_directory_iterator(); ++it) {
        const auto rel = fs::relative(it->path(), kAssets).generic_string();
        // `rel` is the whole relative path, so only the .stamps folder directly under the root is
        // skipped. Without disable_recursion_pending the iterator would still go down into it.
        if (it->is_directory() && rel == ".stamps") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) out.insert(rel);
    }
    return out;
}

// Frame-set plists: those with a "frames" dictionary (the rest are particle definitions).
std::vector<std::string> frameSetPlists(const std::set<std::string>& tree) {
    std::vector<std::string> out;
    for (const auto& f : tree)
        if (endsWith(f, ".plist") && readFile(kAssets / f).find("<key>frames</key>") != std::string::npos)
            out.push_back(f);
    return out;
}

// Every "<key>x.png</key>" or "<string>x.png</string>" of a plist: frame names and atlas names.
std::set<std::string> plistPngNames(const std::string& text) {
    std::set<std::string> out;
    // Group 2 holds the name. [^<]* keeps a match inside one element, and names come out as
    // written in the plist, without the plist's folder.
    static const std::regex re("<(key|string)>([^<]*\\.png)</(key|string)>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert((*it)[2].str());
    return out;
}

// The slash is kept so that a file name can be appended directly: "earscene/water/water.plist"
// gives "earscene/water/", and a name at the root gives an empty string.
std::string parentOf(const std::string& rel) {
    const auto slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash + 1);
}

void requireTree() {
    ASSERT_TRUE(fs::exists(kAssets / ".complete"))
        << "the asset tree " << kAssets << " is missing or incomplete; build the 'assets' target";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tree holds exactly the listed assets.

// The kept list is the reference list, where that sits beside the checkout; without it the
// kept list alone decides, so a clone on its own still runs every asset test.
TEST(AssetTree, KeptListMatchesTheReferenceList) {
    // The lists are compared as vectors, so order and repeats count as well as the names.
    const auto kept = readList(kAssetList);
    ASSERT_FALSE(kept.empty()) << kAssetList << " is missing or empty";
    const fs::path reference = kShared / "assets.txt";
    if (!fs::exists(reference)) return;
    EXPECT_EQ(kept, readList(reference)) << "assets/asset-list.txt differs from " << reference;
}


TEST(AssetTree, HoldsEveryListedFileAndNothingElse) {
    requireTree();
    ASSERT_TRUE(fs::exists(kAssetList)) << kAssetList << " is missing";
    const auto tree = treeFiles();
    const auto listed = listedAssets();

    std::set<std::string> expected;
    std::vector<std::string> duplicates;
    // insert reports false in `second` when the name is already there, which is how repeats are
    // found while the set is built.
    for (const auto& f : listed)
        if (!expected.insert(f).second) duplicates.push_back(f);
    EXPECT_TRUE(duplicates.empty()) << "listed twice:" << join(duplicates);

    // Allowed beside the lists: the generator's bookkeeping and the atlases the frame sets name.
    std::set<std::string> allowed = {".complete", ".sizes", ".geometry"};
    // plistPngNames returns frame names along with the atlas name, so both are allowed here, as
    // paths in the plist's own folder.
    for (const auto& plist : frameSetPlists(tree))
        for (const auto& png : plistPngNames(readFile(kAssets / plist)))
            allowed.insert(parentOf(plist) + png);

    // The sets are compared in both directions, and the names are collected first so that one
    // failure lists them all.
    std::vector<std::string> missing, unlisted;
    for (const auto& f : expected)
        if (!tree.count(f)) missing.push_back(f);
    for (const auto& f : tree)
        if (!expected.count(f) && !allowed.count(f)) unlisted.push_back(f);
    EXPECT_TRUE(missing.empty()) << missing.size() << " listed file(s) not generated:" << join(missing);
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " generated file(s) in no list:" << join(unlisted);
}

TEST(AssetTree, ParticleDefinitionsNameExistingTextures) {
    requireTree();
    const auto tree = treeFiles();
    const auto frameSets = frameSetPlists(tree);
    // \s* lets the value stand on the line after its key, as plists are usually laid out.
    static const std::regex texture("<key>texture</key>\\s*<string>([^<]*)</string>");
    int checked = 0;
    for (const auto& f : tree) {
        if (!endsWith(f, ".plist") || std::find(frameSets.begin(), frameSets.end(), f) != frameSets.end()) continue;
        const auto text = readFile(kAssets / f);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, texture)) << f << " names no texture";
        // The texture name is taken relative to the folder of the plist that names it.
        const auto png = parentOf(f) + m[1].str();
        EXPECT_TRUE(tree.count(png)) << f << " names the missing texture " << png;
        SDL_Surface* s = IMG_Load((kAssets / png).string().c_str());
        EXPECT_NE(s, nullptr) << png << ": " << IMG_GetError();
        if (s) SDL_FreeSurface(s);
        ++checked;
    }
    // Without this the test would pass on a tree that holds no particle definitions at all.
    EXPECT_GT(checked, 0);
}

// ---------------------------------------------------------------------------------------------
// Sounds.

namespace {

// Opens the mixer once for all the sound tests. SDL_mixer converts every loaded effect to the
// format of the open device, so the tests can treat the samples as 16-bit at rate_ and channels_.
class AssetSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL picks its audio driver when audio starts, so this has to come before openMixer. The
        // last argument, 0, keeps a driver that is already set in the environment; otherwise the
        // dummy driver lets the tests run with no sound hardware.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(openMixer(1, rate_, channels_));
        // Reached only when the mixer opened, so TearDownTestSuite passes on false after a failed
        // start.
        opened_ = true;
    }
    static void TearDownTestSuite() {
        closeMixer(opened_);
        opened_ = false;
    }
    // GoogleTest skips the test body after a fatal failure in SetUp, so without a complete tree no
    // sound is tried.
    void SetUp() override { requireTree(); }

    // alen counts bytes and a sample takes two, so at 44100 Hz in mono 88200 bytes make one
    // second.
    static double seconds(const Mix_Chunk* c) { return double(c->alen) / (2.0 * channels_ * rate_); }

    static inline int rate_ = 44100;
    static inline int channels_ = 1;
    static inline bool opened_ = false;
};

std::vector<std::string> listedSounds() {
    std::vector<std::string> out;
    for (const auto& f : listedAssets())
        if (endsWith(f, ".wav") || endsWith(f, ".mp3")) out.push_back(f);
    return out;
}

}  // namespace

TEST_F(AssetSounds, EveryEffectDecodesToAudibleSamplesOfSensibleLength) {
    ASSERT_TRUE(fs::exists(kAssetList)) << kAssetList << " is missing";
    const auto sounds = listedSounds();
    ASSERT_FALSE(sounds.empty());
    for (const auto& f : sounds) {
        SCOPED_TRACE(f);
        // Despite its name, Mix_LoadWAV also decodes the mp3 files, fully into memory.
        Mix_Chunk* c = Mix_LoadWAV((kAssets / f).string().c_str());
        ASSERT_NE(c, nullptr) << Mix_GetError();
        EXPECT_GT(seconds(c), 0.03);
        EXPECT_LT(seconds(c), 40.0);
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        int peak = 0;
        // alen / 2 is the number of samples over all channels. The cast to int comes before abs,
        // so the lowest sample, -32768, becomes 32768 without overflow.
        for (Uint32 i = 0; i < c->alen / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
        // The limit of 1000 against a full scale of 32768 is about -30.3 dB.
        EXPECT_GT(peak, 1000) << "nearly silent (peak under -30 dBFS)";
        Mix_FreeChunk(c);
    }
}

TEST_F(AssetSounds, MusicTracksLoadAsMusicAndLastLongEnoughToLoop) {
    for (const char* f : {"sounds/game.mp3", "sounds/bgmusic.mp3"}) {
        SCOPED_TRACE(f);
        Mix_Music* m = Mix_LoadMUS((kAssets / f).string().c_str());
        ASSERT_NE(m, nullptr) << Mix_GetError();
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        // Mix_MusicDuration came with SDL_mixer 2.6; with an older one the test checks only that
        // the tracks load. It returns -1 when the length is unknown, which fails the lower bound.
        const double d = Mix_MusicDuration(m);
        EXPECT_GT(d, 10.0);
        EXPECT_LT(d, 40.0);
#endif
        Mix_FreeMusic(m);
    }
}

// The game plays these looping: the jump from the last sample back to the first must be no
// bigger than the largest step inside the sound, or every repeat clicks.
TEST_F(AssetSounds, LoopedEffectsRepeatWithoutAClick) {
    for (const char* f : {"sounds/heart beat.wav", "sounds/ecg.wav", "sounds/pump.wav", "sounds/xraysound.wav",
                          "sounds/cotton rub.mp3", "sounds/suction pump.wav", "sounds/drink.wav",
                          "sounds/Coins Drop.wav", "sounds/game.mp3", "sounds/bgmusic.mp3"}) {
        SCOPED_TRACE(f);
        Mix_Chunk* c = Mix_LoadWAV((kAssets / f).string().c_str());
        ASSERT_NE(c, nullptr) << Mix_GetError();
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        // A frame is one sample for each channel, two bytes apiece.
        const size_t frames = c->alen / (2 * channels_);
        // At least one step inside the sound is needed to compare with, and `frames - 1` below
        // must not wrap.
        ASSERT_GT(frames, 2u);
        // Samples of the channels are interleaved, so each channel is followed separately with a
        // stride of channels_.
        for (int ch = 0; ch < channels_; ++ch) {
            int maxStep = 0;
            for (size_t i = 1; i < frames; ++i)
                maxStep = std::max(maxStep, std::abs(s[i * channels_ + ch] - s[(i - 1) * channels_ + ch]));
            // With a last sample of 300 and a first of 100 the seam is 200, which passes if some
            // neighbouring samples inside the sound also differ by 200 or more.
            const int seam = std::abs(s[ch] - s[(frames - 1) * channels_ + ch]);
            // The floor of 64 keeps very smooth sounds from failing on a tiny jump: with a largest
            // step of 10, a seam of 50 still passes.
            EXPECT_LE(seam, std::max(maxStep, 64)) << "channel " << ch;
        }
        Mix_FreeChunk(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Bitmap fonts.

namespace {

// x and y place the cell in the atlas. yoffset counts down from the top of the text line, so
// yoffset + height is the cell's bottom, which the tests compare with the baseline.
struct Glyph {
    int x, y, width, height, xoffset, yoffset, xadvance;
};

// The zeros and the empty page remain when the file lacks the lines that set them, and the font
// test then fails on those values.
struct Font {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    std::string page;
    std::map<int, Glyph> glyphs;
};

std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // The quoted form is tried first because its value may hold spaces: file="my font.png" must
    // not end at the space, as \S+ would have it.
    static const std::regex kv("(\\w+)=(\"[^\"]*\"|\\S+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kv); it != std::sregex_iterator(); ++it) {
        std::string v = (*it)[2].str();
        // Only the outer quotes go; an empty value written as two quotes becomes an empty string.
        if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
        out[(*it)[1].str()] = v;
    }
    return out;
}

Font parseFont(const fs::path& p) {
    Font f;
    std::istringstream in(readFile(p));
    std::string line;
    while (std::getline(in, line)) {
        auto kv = fields(line);
        // kv[k] adds an empty string for a missing key, and atoi turns that into 0, so an absent
        // number reads as zero.
        auto num = [&](const char* k) { return std::atoi(kv[k].c_str()); };
        // The prefixes end in a space, so that a line such as "chars count=95" is not taken for a
        // "char" line.
        if (line.rfind("common ", 0) == 0) {
            f.lineHeight = num("lineHeight");
            f.base = num("base");
            f.scaleW = num("scaleW");
            f.scaleH = num("scaleH");
        } else if (line.rfind("page ", 0) == 0) {
            f.page = kv["file"];
        } else if (line.rfind("char ", 0) == 0) {
            f.glyphs[num("id")] = {num("x"), num("y"), num("width"), num("height"),
                                   num("xoffset"), num("yoffset"), num("xadvance")};
        }
    }
    return f;
}

// Decodes UTF-8 into code points; invalid bytes come out as themselves.
std::vector<int> codePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // n is the number of bytes that follow the lead byte, read from its top bits: 110 means
        // one, 1110 two and 11110 three. ASCII and stray bytes get 0.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for n of 1, 2 or 3.
        // The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233.
        int cp = n == 0 ? c : c & (0x3f >> n);
        // The bound on i + k stops at the end of the text when a sequence is cut short.
        for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

}  // namespace

// Every string literal of a C++ source, with escapes resolved, comments skipped and adjacent
// literals joined ("a" "b" is one literal "ab").
std::vector<std::string> stringLiterals(const std::string& src);

namespace {

std::vector<fs::path> sourceFiles(std::initializer_list<const char*> dirs) {
    std::vector<fs::path> out;
    for (const char* d : dirs) {
        const fs::path root = kSource / d;
        // The directories are relative to the source root, and one that does not exist is passed
        // over.
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) out.push_back(e.path());
        }
    }
    // Directory iteration has no set order; sorting keeps failure messages the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Text the game shows: literals on source lines that set a label's text.
std::set<int> shownCharacters() {
    std::set<int> out;
    // Matching is by line and ignores case, so a literal counts only if one of these words stands
    // on the same line, whether in a call, a variable name or elsewhere.
    static const std::regex labelLine("label|settext|setstring|fulltext", std::regex::icase);
    for (const auto& p : sourceFiles({"scenes", "shared"})) {
        std::istringstream in(readFile(p));
        std::string line;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, labelLine)) continue;
            for (const auto& lit : stringLiterals(line))
                for (int cp : codePoints(lit))
                    if (cp >= 32 && cp != 127) out.insert(cp);
        }
    }
    return out;
}

}  // namespace

TEST(AssetFonts, EachFontCoversTheShownTextWithGlyphsInsideItsAtlas) {
    requireTree();
    std::set<int> needed;
    // The 95 printable ASCII characters are required whatever the sources show; the scan can only
    // add to them.
    for (int c = 32; c <= 126; ++c) needed.insert(c);
    const auto shown = shownCharacters();
    needed.insert(shown.begin(), shown.end());

    for (const char* rel : {"animation/font/dialoguefont.fnt", "HitMiniGame/font.fnt"}) {
        SCOPED_TRACE(rel);
        const fs::path path = kAssets / rel;
        ASSERT_TRUE(fs::exists(path));
        const Font f = parseFont(path);
        EXPECT_GT(f.lineHeight, 0);
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
        // The page name is joined to the font's folder next, and an empty one would point at the
        // folder itself.
        ASSERT_FALSE(f.page.empty()) << "no page line";

        SDL_Surface* atlas = IMG_Load((path.parent_path() / f.page).string().c_str());
        ASSERT_NE(atlas, nullptr) << f.page << ": " << IMG_GetError();
        // Glyph positions are given in pixels of an atlas of the declared size, so a picture of
        // another size would shift or cut them.
        EXPECT_EQ(atlas->w, f.scaleW);
        EXPECT_EQ(atlas->h, f.scaleH);
        EXPECT_NE(atlas->format->Amask, 0u) << "atlas has no alpha";

        for (int cp : needed) {
            auto it = f.glyphs.find(cp);
            if (it == f.glyphs.end()) {
                ADD_FAILURE() << "no glyph for code point " << cp;
                // Goes on to the next character, so one run names all the missing glyphs.
                continue;
            }
            const Glyph& g = it->second;
            EXPECT_GT(g.xadvance, 0) << "char " << cp;
            // A space needs an advance to part words but no ink, so its cell may be empty and is
            // not checked further.
            if (cp == ' ') continue;
            EXPECT_GT(g.width, 0) << "char " << cp;
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= atlas->w && g.y + g.height <= atlas->h)
                << "char " << cp << " lies outside the atlas";
            // Ink stays near the line: the cell may reach into the padding, not into the next line.
            EXPECT_GT(g.yoffset + g.height, 0) << "char " << cp;
            EXPECT_LT(g.yoffset, f.lineHeight) << "char " << cp;
        }
        SDL_FreeSurface(atlas);
    }
}

TEST(AssetFonts, BaselineSitsUnderCapitalsAndAboveDescenders) {
    requireTree();
    for (const char* rel : {"animation/font/dialoguefont.fnt", "HitMiniGame/font.fnt"}) {
        SCOPED_TRACE(rel);
        const Font f = parseFont(kAssets / rel);
        // at() throws on a missing key, so both glyphs are required before they are read.
        ASSERT_TRUE(f.glyphs.count('H') && f.glyphs.count('g'));
        const Glyph& H = f.glyphs.at('H');
        const Glyph& g = f.glyphs.at('g');
        // 'H' ends at the baseline (within its padding), 'g' goes below it.
        EXPECT_NEAR(H.yoffset + H.height, f.base, 6);
        // Offsets grow downwards, so a larger sum lies lower. With a base of 30, 'H' must end
        // between 24 and 36 and 'g' at 34 or below.
        EXPECT_GT(g.yoffset + g.height, f.base + 3);
        EXPECT_GT(H.height, f.lineHeight / 2);
    }
}

// ---------------------------------------------------------------------------------------------
// Asset names in the sources.

std::vector<std::string> stringLiterals(const std::string& src) {
    // Scans once from left to right, and each branch moves i past the whole token it recognises.
    // Comments are tested before quotes, so quotes inside a comment open nothing, while slashes
    // inside a literal are consumed with it.
    std::vector<std::string> out;
    bool joinNext = false;  // the previous token was a literal, only whitespace since
    size_t i = 0;
    const size_t n = src.size();
    while (i < n) {
        const char c = src[i];
        // joinNext is left alone here and in block comments, since literals parted only by a
        // comment still join in C++. The newline itself is left for the whitespace case.
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            const auto end = src.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        if (c == '\'') {  // character literal (or digit separator: skips one char, harmless)
            ++i;
            while (i < n && src[i] != '\'' && src[i] != '\n') i += src[i] == '\\' ? 2 : 1;
            ++i;
            joinNext = false;
            continue;
        }
        // Has to be caught at the R: one step later the quote would be read as an ordinary
        // literal, with escapes resolved and ending at the first inner quote.
        if (c == 'R' && i + 1 < n && src[i + 1] == '"') {  // raw string R"delim(...)delim"
            const auto open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            // The delimiter between the quote and the parenthesis must return at the end: R"x(a)x"
            // closes with )x" and has the body a.
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const auto end = src.find(close, open + 1);
            const std::string body = src.substr(open + 1, (end == std::string::npos ? n : end) - open - 1);
            if (joinNext) out.back() += body; else out.push_back(body);
            joinNext = true;
            i = end == std::string::npos ? n : end + close.size();
            continue;
        }
        if (c == '"') {
            std::string lit;
            ++i;
            // Stopping at a newline keeps an unclosed quote from swallowing the lines after it.
            while (i < n && src[i] != '"' && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n) {
                    const char e = src[i + 1];
                    // Only \n and \t become control characters; any other escape yields the
                    // character after the backslash, which is right for \" and \\.
                    lit += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                } else {
                    lit += src[i++];
                }
            }
            ++i;
            if (joinNext) out.back() += lit; else out.push_back(lit);
            joinNext = true;
            continue;
        }
        // Whitespace keeps joinNext, anything else clears it, so the comma in f("a.png", "b.png")
        // keeps the two names apart.
        if (!std::isspace(static_cast<unsigned char>(c))) joinNext = false;
        ++i;
    }
    return out;
}

TEST(AssetNames, LiteralScannerSkipsCommentsAndJoinsAdjacentLiterals) {
    // The lines cover, in turn, a line comment, a block comment with joined literals, a quote as a
    // character literal with escapes and a raw string, and two separate arguments.
    const std::string src =
        "// play(\"sounds/commented.wav\");\n"
        "/* \"sounds/blocked.wav\" */ auto a = \"sounds/\" \"joined.wav\";\n"
        "char q = '\"'; auto b = \"say \\\"hi\\\"\"; auto c = R\"(raw \"x\".png)\";\n"
        "f(\"a.png\", \"b.png\");\n";
    const std::vector<std::string> want = {"sounds/joined.wav", "say \"hi\"", "raw \"x\".png", "a.png", "b.png"};
    EXPECT_EQ(stringLiterals(src), want);
}

namespace {

// Looks like an asset path: ends in an asset extension, has a name before it, and is a path
// rather than a sentence (a slash, or no spaces); messages such as "expected a .png" are not.
bool isAssetName(const std::string& s) {
    // The leading dot rules out bare extensions such as ".png", which code may append to a name.
    if (s.empty() || s[0] == '.' || s.find_first_of("'\n") != std::string::npos) return false;
    // "sounds/heart beat.wav" is accepted for its slash, while "heart beat.wav" is taken for a
    // sentence.
    if (s.find('/') == std::string::npos && s.find(' ') != std::string::npos) return false;
    for (const char* ext : {".png", ".wav", ".mp3", ".plist", ".fnt"})
        if (endsWith(s, ext)) return true;
    return false;
}

// A name with %d (or %2d, %02d) stands for a family of files: it matches when one exists.
std::regex familyPattern(const std::string& name) {
    // Builds the pattern a character at a time: "earscene/%d.png" becomes earscene/[0-9]+\.png.
    // The width in %02d is dropped, so any number of digits matches.
    std::string re;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
            if (j < name.size() && name[j] == 'd') {
                re += "[0-9]+";
                // i is left on the 'd' and the loop's own increment steps past it. A '%' not
                // followed by digits and a 'd' falls through and is matched as itself.
                i = j;
                continue;
            }
        }
        // Escaping keeps the dot before an extension, or brackets in a name, from acting as regex
        // operators.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
        re += c;
    }
    return std::regex(re);
}

}  // namespace

TEST(AssetNames, EveryAssetNamedInTheSourcesExists) {
    requireTree();
    const auto tree = treeFiles();
    // Frame-set animations name frames of their atlas, not files.
    std::set<std::string> names = tree;
    // Frame names go in without the plist's folder, since sources name a frame just as the plist
    // does.
    for (const auto& plist : frameSetPlists(tree))
        for (const auto& png : plistPngNames(readFile(kAssets / plist))) names.insert(png);

    std::vector<std::string> bad;
    for (const auto& p : sourceFiles({"engine", "platform", "shared", "scenes"})) {
        // Literals are taken after joining, so a path written in adjacent pieces is checked whole.
        for (const auto& lit : stringLiterals(readFile(p))) {
            if (!isAssetName(lit)) continue;
            const auto where = fs::relative(p, kSource).generic_string() + ": \"" + lit + "\"";
            if (lit.find('%') == std::string::npos) {
                if (!names.count(lit)) bad.push_back(where);
                continue;
            }
            const std::regex family = familyPattern(lit);
            // regex_match must cover the whole name, so "a/%d.png" accepts "a/12.png" but neither
            // "b/a/12.png" nor "a/12b.png".
            if (!std::any_of(names.begin(), names.end(),
                             [&](const std::string& f) { return std::regex_match(f, family); }))
                bad.push_back(where);
        }
    }
    EXPECT_TRUE(bad.empty()) << "asset names in the sources that match no generated file:" << join(bad);
}
