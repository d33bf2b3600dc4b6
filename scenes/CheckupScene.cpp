/*
 * Runs one patient's examination as a chain of steps, each opened by a flag that a tool or touch
 * handler depends on. Touch-down takes a tool, touch-move brings it to its target and touch-up
 * lets it go; timers then lead to the next step function, which ends the previous sound and offers
 * the next tray tool. Only the blood-pressure part is written out here, as two gestures: drag the
 * cuff, then press the bulb. The other tools go through inherited handlers, which are handed this
 * scene's needle and sound ids.
 */
#include "scenes/CheckupScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/ExamLinks.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

// Ids of playing loops, kept so that a later step can stop what an earlier one started. Being
// static, they are shared by all instances of the scene.
unsigned CheckupScene::pumpsound2 = 0;
unsigned CheckupScene::ecgsound2 = 0;
unsigned CheckupScene::heartbeatsound2 = 0;

Scene* CheckupScene::scene() { return frame::createScene<CheckupScene>("CheckupScene"); }

bool CheckupScene::init() {
  if (!Layer::init()) return false;
  openExam(this, examLinks());
  buildLayout();
  // Until this timer fires cuffStep is false, and cuffTool holds that flag's address from
  // buildLayout.
  after(this, 2, &CheckupScene::playSound);
  readyExam();
  return true;
}

// ---------------------------------------------------------------- step functions

// Opens the cuff step 2 s after set-up.
void CheckupScene::playSound() {
  cuffStep = true;
  audio().playEffect("sounds/Lets Check Blood Pressure.wav");
}

// Opens the stethoscope step when the pump has run.
void CheckupScene::flagStetho() {
  frame::stopLoop(pumpsound2);
  audio().stopAllEffects();
  openStep({.flag = &stethoStep, .voice = "sounds/let me check the heart beat.wav", .offer = trayTool2,
            .greyOut = trayTool1, .ringsTo = at(0.521355, 0.297527), .barOut = true,
            .burstAt = Vec2{hintHand->getPositionX() + 200, hintHand->getPositionY()}});
}

// Opens the ECG step when the stethoscope has listened; the leads aim at its spot.
void CheckupScene::flagEcg() {
  frame::stopLoop(heartbeatsound2);
  openStep({.flag = &ecgStep, .voice = "sounds/time to take an ECG.wav", .offer = trayTool3, .greyOut = trayTool2,
            .barOut = true});
}

// Opens the heart over the monitor when the leads have run their trace.
void CheckupScene::showHeart() {
  frame::stopLoop(ecgsound2);
  audio().stopAllEffects();
  heartOverMonitor(heartbeatsound2);
  // The needle is invisible by now, but fading changes only its opacity, so it can still carry the
  // timer.
  after(bpNeedle, 2.5f, &CheckupScene::flagDrip);
}

// Opens the drip step when the heart has shown over the monitor.
void CheckupScene::flagDrip() {
  frame::stopLoop(heartbeatsound2);
  monitorOff();
  openStep({.flag = &dripStep, .voice = "sounds/give some saline.wav", .offer = trayTool4, .greyOut = trayTool3,
            .pulse = false, .ringsTo = at(0.650782, 0.203191)});
}

// Opens the oxygen step when the drip is in.
void CheckupScene::flagOxygen() {
  monitorOff();
  openStep({.flag = &maskStep, .voice = "sounds/let me put the oxygen mask.wav", .offer = trayTool5,
            .ringsTo = at(0.44323, 0.477476)});
}

void CheckupScene::xrayFindingSound() {
  frame::stopLoop(xraySoundId);
  audio().stopAllEffects();
  heartbeatsound2 = audio().playEffect("sounds/click.mp3");
}

void CheckupScene::stopLoops() {
  frame::stopLoop(pumpsound2);
  frame::stopLoop(ecgsound2);
  frame::stopLoop(heartbeatsound2);
  ExamFrame::stopLoops();
}

// ---------------------------------------------------------------- touch-down

bool CheckupScene::pressBulb(Vec2 p) {
  if (!pumpStep || !touch::hit(bpBulb, p)) return false;
  // Cleared at once so that a second press cannot start the pump sound, the animations and the
  // timer again.
  pumpStep = false;
  audio().playEffect("sounds/btn_click.wav");
  pumpsound2 = audio().playEffect("sounds/pump.wav", true);
  hintHand->setVisible(false);
  bpBulb->runAction(repeatForever(sequence({scaleTo(0.5f, 1.2f), scaleTo(0.5f, 1)})));
  bpNeedle->runAction(rotateTo(3, -280));
  // The cuff waits 3 s while the needle turns, then slides for 0.5 s, so it vanishes at 3.5 s
  // together with bulb and needle, just as flagStetho is due.
  bpCuff->runAction(sequence({delayTime(3), moveTo(0.5f, at(0.192188, 0.277085)), fadeOut(0)}));
  barSlideIn();
  fill(3);
  bpBulb->runAction(sequence({delayTime(3.5f), fadeOut(0)}));
  bpNeedle->runAction(sequence({delayTime(3.5f), fadeOut(0)}));
  after(bpNeedle, 3.5f, &CheckupScene::flagStetho);
  return true;
}

void CheckupScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  grabXray(p);
  tapFinish(p);
  pickAndTake(cuffTool, p, {bpNeedle, bpBulb});
  pressBulb(p);
  pickAndTake(stethoTool, p);
  pickAndTake(leadsTool, p);
  takeAnywhere(dripTool);
  pickAndTake(maskTool, p);
}

// ---------------------------------------------------------------- touch-move

bool CheckupScene::placeCuff(Vec2 p) {
  // No target test: the first move after the grab puts the cuff on the arm.
  if (!reachesRing(cuffTool, p)) return false;
  bpCuff->setPosition(at(0.559115, 0.217254));
  // From here pressBulb answers, but only to a new touch-down; the touch that dragged the cuff
  // cannot also pump.
  pumpStep = true;
  hintHand->setVisible(true);
  return true;
}

void CheckupScene::onTouchesMoved(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  dragXray(p);
  placeCuff(p);
  dragStethoscope(p, 4, bpNeedle, heartbeatsound2);
  dragLeads(p, bpNeedle, ecgsound2);
  dragDrip(p, bpNeedle);
  dragMask(p);
}

// ---------------------------------------------------------------- touch-up

void CheckupScene::onTouchesEnded(const Touches&) {
  releaseXray();
  letGo(dripTool);
  letGo(maskTool);
  letGo(leadsTool);
  letGo(stethoTool);
  releaseCuff();
}

void CheckupScene::releaseCuff() {
  // letGo stands first so that the cuff is released even while its step is closed.
  if (!letGo(cuffTool) || !cuffStep) return;
  bpBulb->runAction(sequence({delayTime(0.5f), fadeOut(0)}));
  bpNeedle->runAction(sequence({delayTime(0.5f), fadeOut(0)}));
}

void CheckupScene::onKeyBack() { leaveForMap(); }
