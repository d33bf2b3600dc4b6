// The lung surgery's layout: the open chest with the dirt, the ten spots, bumps and
// marks, the pump with its spray, the laser, the probe, the cream tube, the next
// button, the healthy lung, the smoke and the bar.
#include "engine/Action.h"
#include "scenes/LungScene.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

namespace {
const float kPlaces[10][2] = {{0.384213f, 0.833898f}, {0.235775f, 0.76619f}, {0.3514f, 0.696398f},
                              {0.192025f, 0.67244f},  {0.142025f, 0.580773f}, {0.2389f, 0.519315f},
                              {0.3889f, 0.439106f},   {0.110775f, 0.448481f}, {0.13265f, 0.288065f},
                              {0.318588f, 0.31619f}};

// Where the spray leaves the pump, in the pump picture's own points: the tip of its
// nozzle, under the handle the finger holds.
const Vec2 kNozzle{40, 8};

}  // namespace

Vec2 LungScene::place(int k) const {
  if (k < 1 || k > 10) k = 1;
  return pos(kPlaces[k - 1][0], kPlaces[k - 1][1]);
}

void LungScene::buildLayout() {
  background = frame::addSprite(this, "lungscene/bg.png", pos(0.5f, 0.5f));
  tray = frame::addSprite(this, "checkupscene/tool/tabel.png", pos(0.5f, 0.024401f));
  dirtPatch = frame::addSprite(this, "lungscene/dirt.png", pos(0.239583f, 0.567382f), 1);
  for (int k = 1; k <= 10; ++k) {
    Sprite* spot = frame::addSprite(this, "lungscene/bump-back.png", place(k));
    spot->setTag(k);
    backBumps.push_back(spot);
  }
  for (int k = 1; k <= 10; ++k) {
    Sprite* bump = frame::addSprite(this, "lungscene/bump.png", place(k));
    bump->setTag(k);
    bumps.push_back(bump);
  }
  for (int k = 1; k <= 10; ++k) {
    Sprite* mark = frame::addSprite(this, "common/ok.png", place(k));
    mark->setTag(k);
    mark->setVisible(false);
    mark->runAction(frame::pulseForever(0.8f, 0.3f));
    okMarks.push_back(mark);
  }
  pumpTool = frame::addSprite(this, "lungscene/2.png", pumpStart(), 1);
  pumpTool->setAnchorPoint({0.8f, 0.8f});
  pumpTool->runAction(frame::pulseForever(0.8f, 1));
  laser.build(this, screenSize, {pos(0.504687f, 0.180208f), {-115, 85}, 10});
  laserTool = laser.tool;
  laserLight = laser.light;
  laserSmoke = laser.smoke;
  toolProbe = frame::addSprite(this, "common/r1.png", pos(0.504687f, 0.180208f), 1);
  toolProbe->setScale(0.5f);
  toolProbe->setVisible(false);
  cream.build(this, {pos(0.835937f, 0.102083f), {-50, 80}, 10});
  creamTool = cream.tool;
  doneButton = frame::addSprite(this, "common/btn_next.png", {580, 800}, 5);
  doneButton->setVisible(false);
  doneButton->runAction(frame::pulseForever(0.8f, 1));
  lungOk = frame::addSprite(this, "lungscene/lung-ok.png", pos(0.5f, 0.5f));
  lungOk->setOpacity(0);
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
