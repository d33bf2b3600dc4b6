#include "scenes/LungCheckupScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/ExamLinks.h"
#include "shared/SceneFrame.h"

using namespace engine;

unsigned LungCheckupScene::ecgsound3 = 0;
unsigned LungCheckupScene::heartbeatsound3 = 0;

Scene* LungCheckupScene::scene() { return frame::createScene<LungCheckupScene>("LungCheckupScene"); }

bool LungCheckupScene::init() {
  if (!Layer::init()) return false;
  openExam(this, examLinks());
  buildLayout();
  xrayGrabNeedsStep(false);
  xrayLeavesHidden = false;
  thermoStep = true;
  readyExam();
  return true;
}

// ---------------------------------------------------------------- step functions

// Opens the stethoscope step when the reading has gone (the rings hidden till the pick).
void LungCheckupScene::flagStetho() {
  openStep({.flag = &stethoStep, .voice = "sounds/let me check the heart beat.wav", .offer = trayTool2,
            .greyOut = thermometer, .ringsTo = at(0.521355, 0.297527)});
  thermometer->runAction(moveTo(0.5f, at(0.103125, 0.140625)));
}

// Opens the ECG step 4.5 s after the stethoscope lands, cutting its 5 s fill short.
void LungCheckupScene::flagEcg() {
  frame::stopLoop(heartbeatsound3);
  openStep({.flag = &ecgStep, .voice = "sounds/time to take an ECG.wav", .offer = trayTool3, .greyOut = trayTool2,
            .barOut = true});
}

// Opens the heart over the monitor when the leads have run their trace.
void LungCheckupScene::showHeart() {
  frame::stopLoop(ecgsound3);
  frame::stopLoop(heartbeatsound3);
  heartOverMonitor(heartbeatsound3);
  after(ecgLeads, 2.5f, &LungCheckupScene::flagInjection);
}

// Opens the injection step when the heart has shown over the monitor.
void LungCheckupScene::flagInjection() {
  frame::stopLoop(heartbeatsound3);
  monitorOff();
  openStep({.flag = &injectionStep, .voice = "sounds/time for the injection.wav", .offer = syringe,
            .greyOut = trayTool3, .ringsTo = at(0.650782, 0.203191)});
}

// Opens the oxygen step 3 s after the injection; the used syringe goes greyed to the tray.
void LungCheckupScene::flagOxygen() {
  monitorOff();
  usedSyringe->runAction(moveTo(0.5f, at(0.795313, 0.121251)));
  usedSyringe->setOpacity(100);
  openStep({.flag = &maskStep, .voice = "sounds/let me put the oxygen mask.wav", .offer = trayTool5,
            .ringsTo = at(0.44323, 0.477476)});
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
  pickAndTake(stethoTool, p);
  pickAndTake(leadsTool, p);
  // The injection hurts a little: while the syringe is held the pain face says "ouch".
  if (takeAnywhere(syringeTool)) facePain->setTexture("checkupscene/character/ouch.png");
  pickAndTake(maskTool, p);
}

// ---------------------------------------------------------------- touch-move

bool LungCheckupScene::placeSyringe(Vec2 p) {
  if (!reachesRing(syringeTool, p)) return false;
  // The needle in the arm at the ring; a second later the emptied syringe stands there.
  syringe->setPosition(at(0.650782, 0.123973));
  usedSyringe->runAction(sequence({delayTime(1), fadeIn(0)}));
  jabPlaster->runAction(sequence({delayTime(1), fadeIn(0.3f)}));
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
  letGo(thermoTool);
  if (letGo(syringeTool)) facePain->setTexture("checkupscene/character/painfull.png");
  letGo(maskTool);
  letGo(leadsTool);
  letGo(stethoTool);
}

void LungCheckupScene::onKeyBack() { leaveForMap(); }
