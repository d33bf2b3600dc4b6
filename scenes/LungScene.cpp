#include "scenes/LungScene.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

// Effect id of the looping suction sound, so that release and every way out stop it.
static unsigned sound2 = 0;

Scene* LungScene::scene() { return frame::createScene<LungScene>("LungScene"); }

LungScene::~LungScene() = default;

Vec2 LungScene::pos(float a, float b) const { return frame::at(screenSize, a, b); }
Vec2 LungScene::pumpStart() const { return pos(0.084635f, 0.127278f); }
Vec2 LungScene::pumpHome() const { return pos(0.084635f, 0.160482f); }

bool LungScene::init() {
  if (!Layer::init()) return false;
  runAction(sequence({delayTime(1), callFunc([this] { showAd(); })}));
  frame::stopLoop(sound2);
  screenSize = Director::instance().getWinSize();
  buildLayout();
  taskCompletionParticle();
  pumpActive = true;
  pumping = false;
  okMarksPending = false;
  bar.build(this);
  barCover = bar.bar.cover;
  progressBar = bar.bar.bar;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  showparticle();
  return true;
}

void LungScene::showAd() { frame::showAd("last"); }

void LungScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

Sprite* LungScene::markFor(int tag) const {
  for (Sprite* mark : okMarks)
    if (mark->getTag() == tag) return mark;
  return nullptr;
}

void LungScene::showMarks(bool visible) {
  for (Sprite* mark : okMarks) mark->setVisible(visible);
}

// ---------------------------------------------------------------- input

void LungScene::onTouchesBegan(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  if (doneButton->isVisible() && frame::hit(doneButton, p)) {
    leave();
    frame::replaceWith(StichingScene::scene(), frame::crossFade1());
    return;
  }
  if (pumpActive && frame::hit(pumpTool, p)) {
    audio().playEffect("sounds/btn_click.wav");
    frame::stopLoop(sound2);  // a second press never leaves a loop behind
    sound2 = audio().playEffect("sounds/suction pump.wav", true);
    pumping = true;
    pumpTool->stopAllActions();
    pumpTool->setTag(1);
    showerParticle->resetSystem();
  }
  if (laserActive && frame::hit(laserTool, p)) {
    audio().playEffect("sounds/btn_click.wav");
    laser.pick();
    if (okMarksPending) {
      okMarksPending = false;
      showMarks(true);
    }
  }
  if (creamActive && frame::hit(creamTool, p)) {
    audio().playEffect("sounds/btn_click.wav");
    cream.pick();
    showMarks(true);
  }
}

void LungScene::onTouchesMoved(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  if (creamActive && cream.held()) creamSpots(p);
  if (laserActive && laser.held()) burnBumps(p);
  if (pumping) suck(p);
}

void LungScene::creamSpots(Vec2 p) {
  std::vector<Sprite*> treated = cream.sweep(p, toolProbe, backBumps, bar, completionBurst);
  for (Sprite* spot : treated) {
    creamActive = false;
    if (lungOk->getOpacity() != 255) lungOk->setOpacity(lungOk->getOpacity() + 25);
    // The spot's own mark, found by its number: the list of marks shrinks as spots go.
    if (Sprite* mark = markFor(spot->getTag())) {
      mark->runAction(fadeOut(0.3f));
      okMarks.erase(std::find(okMarks.begin(), okMarks.end(), mark));
    }
  }
  if (treated.empty()) return;
  runAction(sequence({delayTime(0.6f), callFunc([this] { flagCream(); })}));
  if (!backBumps.empty()) return;
  lungOk->setOpacity(255);
  bar.end();
  creamActive = false;
  runAction(sequence({delayTime(2.5f), callFunc([this] { showNext(); })}));
}

void LungScene::burnBumps(Vec2 p) {
  for (Sprite* bump : laser.sweep(p, toolProbe, bumps, bar)) {
    showMarks(false);
    if (Sprite* mark = markFor(bump->getTag())) {
      mark->stopAllActions();
      mark->setScale(0);
    }
    bump->setTag(100);
  }
  if (!bumps.empty()) return;
  laserActive = false;
  laser.retire(100);
  bar.end();
  creamTool->setOpacity(255);
  for (Sprite* mark : okMarks) {
    mark->setVisible(false);
    mark->stopAllActions();
    mark->runAction(frame::pulseForever(0.8f, 0.3f));
  }
  creamActive = true;
  creamTool->runAction(frame::pulseForever(0.8f, 1));
  audio().playEffect("sounds/let me apply some empty septic cream.wav");
}

void LungScene::suck(Vec2 p) {
  pumpTool->setPosition(p);
  if (!frame::boxesMeet(pumpTool, dirtPatch)) return;
  bar.begin();
  if (dirtPatch->getOpacity() != 0) dirtPatch->setOpacity(dirtPatch->getOpacity() - 1);
  if (bar.percentage() < 100) bar.add(0.4f);
  if (dirtPatch->getOpacity() != 0) return;
  showerParticle->stopSystem();
  bar.bar.setPercentage(100);
  frame::burstAt(completionBurst, dirtPatch->getPosition());
  bar.end();
  frame::stopLoop(sound2);
  audio().stopAllEffects();
  pumpTool->runAction(moveTo(0.5f, pumpHome()));
  pumping = false;
  pumpActive = false;
  okMarksPending = true;
  laserActive = true;
  pumpTool->setOpacity(100);
  laserTool->setOpacity(255);
  laserTool->runAction(frame::pulseForever(0.8f, 1));
  frame::burstAt(completionBurst, dirtPatch->getPosition());
  showerParticle->stopSystem();
  audio().playEffect("sounds/i need to put some laser light.wav");
}

void LungScene::onTouchesEnded(const Touches&) {
  if (leaving) return;
  showMarks(false);
  pumping = false;
  if (cream.held()) {
    creamTool->setTag(0);
    if (creamActive) cream.goHome();
  }
  if (laser.held()) {
    laserTool->setTag(0);
    if (laserActive) laser.goHome();
  }
  if (pumpTool->getTag() == 1) {
    pumpTool->setTag(0);
    if (pumpActive) pumpTool->runAction(moveTo(0.5f, pumpHome()));
    stopSuction();
  }
}

void LungScene::stopSuction() {
  if (showerParticle) showerParticle->stopSystem();
  frame::stopLoop(sound2);
}

// ---------------------------------------------------------------- steps

// Re-arms the cream between spots; once the last spot is treated the step stays closed.
void LungScene::flagCream() {
  if (!backBumps.empty()) creamActive = true;
}

void LungScene::showNext() {
  creamTool->setOpacity(100);
  doneButton->setVisible(true);
}

// ---------------------------------------------------------------- exits

// Steps still due must not run in a scene on its way out.
void LungScene::leave() {
  leaving = true;
  stopSuction();
  stopAllActions();
}

void LungScene::onExit() {
  stopSuction();
  MainScene::onExit();
}

void LungScene::onKeyBack() {
  if (leaving) return;
  leave();
  frame::replaceWith(BodyCutScene::scene(), frame::crossFade1());
}
