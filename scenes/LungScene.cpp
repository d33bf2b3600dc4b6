#include "scenes/LungScene.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"
#include "shared/TreatmentFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

// Effect id of the looping suction sound, so that release and every way out stop it.
static unsigned sound2 = 0;

Scene* LungScene::scene() { return frame::createScene<LungScene>("LungScene"); }

LungScene::~LungScene() = default;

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
  schedule(&LungScene::cueThePump, 0.1f);
  return true;
}

void LungScene::cueThePump(float) {
  const bool wanted = pumpActive && !pumping;
  if (!pumpActive) unschedule(&LungScene::cueThePump);
  if (wanted == hintHand->isVisible()) return;
  hintHand->stopAllActions();
  hintHand->setVisible(false);
  // On the bulb, from the right: the pump stands at the left edge.
  if (wanted) frame::pointAt(hintHand, pumpTool->getPosition() + Vec2(8, 0), true);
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
  if (doneButton->isVisible() && touch::hit(doneButton, p)) {
    leave();
    frame::replaceWith(StichingScene::scene(), frame::crossFade1());
    return;
  }
  if (pump.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    frame::stopLoop(sound2);  // a second press never leaves a loop behind
    sound2 = audio().playEffect("sounds/suction pump.wav", true);
    pumping = true;
    pumpTool->stopAllActions();
    showerParticle->resetSystem();
  }
  if (laser.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    laser.takeInHand();
    if (okMarksPending) {
      okMarksPending = false;
      showMarks(true);
    }
  }
  if (cream.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    cream.takeInHand();
    showMarks(true);
  }
}

void LungScene::onTouchesMoved(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  creamSpots(p);
  burnBumps(p);
  suck(p);
}

// Each spot opens the cream again 0.6 s later; the last, the next button 2.5 s later.
void LungScene::creamSpots(Vec2 p) {
  if (cream.move(p) == skin::Tool::Drag::notHeld) return;
  std::vector<Sprite*> treated = cream.smear(backBumps, bar, completionBurst);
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
  patientWell->runAction(fadeTo(1.2f, 255));
  bar.end();
  creamActive = false;
  runAction(sequence({delayTime(2.5f), callFunc([this] { showNext(); })}));
}

// The last bump opens the cream step.
void LungScene::burnBumps(Vec2 p) {
  if (laser.move(p) == skin::Tool::Drag::notHeld) return;
  for (Sprite* bump : laser.burn(bumps, bar)) {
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
  frame::toolPulse(creamTool, 0.8f, 1);
  audio().playEffect("sounds/let me apply some empty septic cream.wav");
}

// The dirt gone, the laser step opens at once.
void LungScene::suck(Vec2 p) {
  if (pump.drag(p, dirtPatch) != frame::DragTool::Drag::placed) return;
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
  frame::toolPulse(laserTool, 0.8f, 1);
  frame::burstAt(completionBurst, dirtPatch->getPosition());
  showerParticle->stopSystem();
  audio().playEffect("sounds/i need to put some laser light.wav");
}

void LungScene::onTouchesEnded(const Touches&) {
  if (leaving) return;
  showMarks(false);
  pumping = false;
  cream.release();
  laser.release();
  if (pump.release()) stopSuction();
}

void LungScene::stopSuction() {
  if (showerParticle) showerParticle->stopSystem();
  frame::stopLoop(sound2);
}

// ---------------------------------------------------------------- steps

// Opens the cream again for the next spot; once the last spot is treated it stays closed.
void LungScene::flagCream() {
  if (!backBumps.empty()) creamActive = true;
}

// Opens the way out: the next button, which leads to the stitching.
void LungScene::showNext() {
  creamTool->setOpacity(100);
  doneButton->setVisible(true);
  frame::pointAt(hintHand, doneButton->getPosition());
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
