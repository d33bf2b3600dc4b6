// The lung surgery's layout: the open chest with the dirt, the ten spots, bumps and
// marks, the pump with its spray, the laser, the probe, the cream tube, the next
// button, the healthy lung, the smoke and the bar; and the tools' numbers. Fractions are
// written as single-precision literals, the values the places have always been computed
// from.
#include <vector>

#include "engine/Action.h"
#include "scenes/LungScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;
using frame::frac;
using frame::pt;
using S = LungScene;

namespace {

// The ten places shared by bumps, spots and marks: tags 1..10, in list order.
constexpr frame::Spot kPlaces[10] = {
    frac(0.384213f, 0.833898f), frac(0.235775f, 0.76619f),  frac(0.3514f, 0.696398f), frac(0.192025f, 0.67244f),
    frac(0.142025f, 0.580773f), frac(0.2389f, 0.519315f),   frac(0.3889f, 0.439106f), frac(0.110775f, 0.448481f),
    frac(0.13265f, 0.288065f),  frac(0.318588f, 0.31619f)};

// Ten copies of a picture, one at each place, tagged with its number and joining `list`.
std::vector<frame::Place<S>> atTheTenPlaces(const char* file, std::vector<Sprite*> S::*list,
                                            frame::Look<S> look = {}) {
  std::vector<frame::Place<S>> rows;
  for (int k = 1; k <= 10; ++k) {
    look.tag = k;
    look.list = list;
    rows.push_back({nullptr, file, kPlaces[k - 1], look});
  }
  return rows;
}

std::vector<frame::Place<S>> joined(std::initializer_list<std::vector<frame::Place<S>>> parts) {
  std::vector<frame::Place<S>> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// Where the spray leaves the pump, in the pump picture's own points: the tip of its
// nozzle, under the handle the finger holds.
const Vec2 kNozzle{40, 8};

}  // namespace

const frame::Layout<LungScene> LungScene::layout{"LungScene", joined({
    {
        {&S::background, "lungscene/bg.png", frac(0.5f, 0.5f)},
        {&S::tray, "checkupscene/tool/tabel.png", frac(0.5f, 0.024401f)},
        {&S::dirtPatch, "lungscene/dirt.png", frac(0.239583f, 0.567382f), {.z = 1}},
    },
    atTheTenPlaces("lungscene/bump-back.png", &S::backBumps),
    atTheTenPlaces("lungscene/bump.png", &S::bumps),
    atTheTenPlaces("common/ok.png", &S::okMarks, {.visible = false}),
    {
        {&S::pumpTool, "lungscene/2.png", frac(0.084635f, 0.127278f), {.z = 1, .anchor = {0.8f, 0.8f}}},
        {&S::laserTool, "lungscene/lazer.png", frac(0.504687f, 0.180208f),
         {.z = 1, .anchor = {0.15f, 0.9f}, .opacity = 100}},
        {&S::laserLight, "lungscene/lazer-light.png", frac(-0.035937f, 0.913541f),
         {.parent = &S::laserTool, .z = -1, .opacity = 0}},
        // The aim, half way between the nozzle and the working point.
        {&S::laserAim, "lungscene/lazer-aim.png", frac(-0.074219f, 0.961458f),
         {.parent = &S::laserTool, .opacity = 0}},
        {&S::toolProbe, "common/r1.png", frac(0.504687f, 0.180208f), {.z = 1, .visible = false, .scale = 0.5f}},
        {&S::creamTool, "lungscene/5.png", frac(0.835937f, 0.102083f), {.z = 1, .opacity = 100}},
        {&S::doneButton, "common/btn_next.png", pt(580, 800), {.z = 5, .visible = false}},
        {&S::hintHand, "common/hand.png", pt(466, 910), {.z = 6, .visible = false}},
        {&S::lungOk, "lungscene/lung-ok.png", frac(0.5f, 0.5f), {.opacity = 0}},
        // Who is being treated, in the lower right corner, over the lungs: poorly, then beaming once cured.
        {&S::patientFace, "lungscene/face-poorly.png", pt(588, 232)},
        {&S::patientWell, "lungscene/face-well.png", pt(52, 52), {.parent = &S::patientFace, .opacity = 0}},
    },
})};

Vec2 LungScene::place(int k) const {
  if (k < 1 || k > 10) k = 1;
  return kPlaces[k - 1].in(screenSize);
}

void LungScene::buildLayout() {
  frame::place(*this, this, screenSize, layout);
  for (Sprite* mark : okMarks) mark->runAction(frame::pulseForever(0.8f, 0.3f));
  frame::toolPulse(pumpTool, 0.8f, 1);
  laserSmoke = skin::addLaserSmoke(this);
  doneButton->runAction(frame::pulseForever(0.8f, 1));

  // The tools: the step that opens each, where the probe works from the finger, and how
  // far the bar rises per item. The pump has no probe: its own box must meet the dirt,
  // and it returns to a place above the one it starts at.
  pump = {.instrument = pumpTool,
          .home = at(0.084635f, 0.160482f),
          .step = &pumpActive,
          .ready = frame::DragTool::Ready::visible,
          .success = frame::DragTool::Success::boxesMeet,
          .back = frame::DragTool::Return::glideHome};
  laser = {skin::tool(laserTool, toolProbe, &laserActive, {-115, 85}, 10), laserLight, laserSmoke, laserAim};
  cream = {skin::tool(creamTool, toolProbe, &creamActive, {-50, 80}, 10)};
}

void LungScene::showparticle() {
  showerParticle = ParticleSystem::create("particles/showerParticle.plist");
  showerParticle->setPosition(kNozzle);
  showerParticle->setScale(0.7f);
  showerParticle->setEmissionRate(250);
  showerParticle->setRotation(-30);
  showerParticle->setRadialAccel(0);
  showerParticle->setBlendAdditive(false);
  showerParticle->setStartColor({0, 1, 0, 1});
  showerParticle->setEndColor({0, 1, 0, 1});
  pumpTool->addChild(showerParticle);
  showerParticle->stopSystem();

  clothStars = ParticleSystem::create("particles/cloth_stars.plist");
  clothStars->setPosition(320, 500);
  clothStars->setScale(0.92f);
  clothStars->setStartColor({1, 1, 1, 1});
  clothStars->setEndColor({0, 0, 1, 1});
  addChild(clothStars, 22);
  clothStars->stopSystem();
}
