#include "scenes/LungCheckupScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/ExamLinks.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

unsigned LungCheckupScene::ecgsound3 = 0;
unsigned LungCheckupScene::heartbeatsound3 = 0;

Scene* LungCheckupScene::scene() { return frame::createScene<LungCheckupScene>("LungCheckupScene"); }

bool LungCheckupScene::init() {
  if (!Layer::init()) return false;
  beginExam(this, examLinks());
  after(this, 1, &ExamFrame::showAd);
  audio().playEffect("sounds/this patient is in lot of trouble.wav");
  xrayGrabNeedsStep(false);
  xrayLeavesHidden = false;
  buildLayout();
  thermoStep = true;
  buildBurst();
  enableInput();
  scopePending = true;
  callFace();
  return true;
}

// ---------------------------------------------------------------- step functions

void LungCheckupScene::flagStetho() {
  burstAt(ringCentre());
  thermometer->setOpacity(100);
  trayTool2->setOpacity(255);
  audio().playEffect("sounds/let me check the heart beat.wav");
  frame::trayPulse(trayTool2);
  thermometer->runAction(moveTo(0.5f, at(0.103125, 0.140625)));
  // They stay hidden until the tray pick.
  moveRings(at(0.521355, 0.297527));
  stethoStep = true;
}

// 4.5 s after the stethoscope lands; its 5 s fill is cut short by the slide-out. The
// rings stay where they are.
void LungCheckupScene::flagEcg() {
  ecgStep = true;
  barSlideOut();
  frame::stopLoop(heartbeatsound3);
  burstAt(ringCentre());
  audio().playEffect("sounds/time to take an ECG.wav");
  trayTool3->setOpacity(255);
  trayTool2->setOpacity(100);
  frame::trayPulse(trayTool3);
}

void LungCheckupScene::showHeart() {
  frame::stopLoop(ecgsound3);
  frame::stopLoop(heartbeatsound3);
  heartbeatsound3 = audio().playEffect("sounds/heart beat.wav", true);
  barSlideOut();
  heartOverMonitor();
  after(ecgLeads, 2.5f, &LungCheckupScene::flagInjection);
}

void LungCheckupScene::flagInjection() {
  frame::stopLoop(heartbeatsound3);
  heartPicture->setVisible(false);
  ecgMonitor->setVisible(false);
  burstAt(ringCentre());
  audio().playEffect("sounds/time for the injection.wav");
  injectionStep = true;
  syringe->setOpacity(255);
  trayTool3->setOpacity(100);
  frame::trayPulse(syringe);
  moveRings(at(0.650782, 0.203191));
}

void LungCheckupScene::flagOxygen() {
  heartPicture->setVisible(false);
  ecgMonitor->setVisible(false);
  burstAt(ringCentre());
  maskStep = true;
  usedSyringe->runAction(moveTo(0.5f, at(0.795313, 0.121251)));
  usedSyringe->setOpacity(100);
  trayTool5->setOpacity(255);
  frame::trayPulse(trayTool5);
  audio().playEffect("sounds/let me put the oxygen mask.wav");
  moveRings(at(0.44323, 0.477476));
}

void LungCheckupScene::stopLoops() {
  frame::stopLoop(ecgsound3);
  frame::stopLoop(heartbeatsound3);
  ExamFrame::stopLoops();
}

// ---------------------------------------------------------------- touch-down

void LungCheckupScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  grabXray(p);
  tapFinish(p);
  grabThermometer(p);
  trayPick(trayTool2, {stethoscope}, p);
  grabStethoscope(p);
  trayPick(trayTool3, {ecgLeads}, p);
  grabLeads();
  takeAnywhere(syringeTool);
  trayPick(trayTool5, {oxygenMask}, p);
  grabMask();
}

// ---------------------------------------------------------------- touch-move

bool LungCheckupScene::placeSyringe(Vec2 p) {
  if (!reachesRing(syringeTool, p)) return false;
  injectionStep = false;
  // The needle in the arm at the ring; a second later the emptied syringe stands there.
  syringe->setPosition(at(0.650782, 0.123973));
  usedSyringe->runAction(sequence({delayTime(1), fadeIn(0)}));
  syringe->runAction(sequence({delayTime(1), fadeOut(0)}));
  after(heartPicture, 3, &LungCheckupScene::flagOxygen);
  return true;
}

void LungCheckupScene::onTouchesMoved(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  dragXray(p);
  dragThermometer(p);
  dragStethoscope(p, 5, heartPicture, heartbeatsound3);
  dragLeads(p, heartPicture, ecgsound3);
  placeSyringe(p);
  dragMask(p);
}

// ---------------------------------------------------------------- touch-up

void LungCheckupScene::onTouchesEnded(const Touches&) {
  releaseXray();
  releaseThermometer();
  letGo(syringeTool);
  releaseMask();
  releaseLeads();
  releaseStethoscope();
}

void LungCheckupScene::onKeyBack() { leaveForMap(); }
