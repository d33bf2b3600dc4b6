#include "scenes/CheckupScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/ExamLinks.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

unsigned CheckupScene::pumpsound2 = 0;
unsigned CheckupScene::ecgsound2 = 0;
unsigned CheckupScene::heartbeatsound2 = 0;

Scene* CheckupScene::scene() { return frame::createScene<CheckupScene>("CheckupScene"); }

bool CheckupScene::init() {
  if (!Layer::init()) return false;
  after(this, 1, &ExamFrame::showAd);
  audio().playEffect("sounds/this patient is in lot of trouble.wav");
  beginExam(this, examLinks());
  buildLayout();
  after(this, 2, &CheckupScene::playSound);
  scopePending = true;
  buildBurst();
  enableInput();
  callFace();
  return true;
}

// ---------------------------------------------------------------- step functions

void CheckupScene::playSound() {
  cuffStep = true;
  audio().playEffect("sounds/Lets Check Blood Pressure.wav");
}

void CheckupScene::flagStetho() {
  barSlideOut();
  callFace();
  frame::stopLoop(pumpsound2);
  audio().stopAllEffects();
  burstAt({hintHand->getPositionX() + 200, hintHand->getPositionY()});
  audio().playEffect("sounds/let me check the heart beat.wav");
  trayTool1->setOpacity(100);
  trayTool2->setOpacity(255);
  frame::trayPulse(trayTool2);
  moveRings(at(0.521355, 0.297527));
  stethoStep = true;
}

void CheckupScene::flagEcg() {
  callFace();
  barSlideOut();
  frame::stopLoop(heartbeatsound2);
  ecgStep = true;
  burstAt(ringCentre());
  audio().playEffect("sounds/time to take an ECG.wav");
  trayTool3->setOpacity(255);
  trayTool2->setOpacity(100);
  frame::trayPulse(trayTool3);
  // The rings stay: the leads aim at the stethoscope's spot.
}

void CheckupScene::showHeart() {
  frame::stopLoop(ecgsound2);
  barSlideOut();
  audio().stopAllEffects();
  heartbeatsound2 = audio().playEffect("sounds/heart beat.wav", true);
  heartOverMonitor();
  after(bpNeedle, 2.5f, &CheckupScene::flagDrip);
}

void CheckupScene::flagDrip() {
  callFace();
  frame::stopLoop(heartbeatsound2);
  heartPicture->setVisible(false);
  ecgMonitor->setVisible(false);
  burstAt(ringCentre());
  audio().playEffect("sounds/give some saline.wav");
  dripStep = true;
  trayTool4->setOpacity(255);
  trayTool3->setOpacity(100);
  moveRings(at(0.650782, 0.203191));
}

void CheckupScene::flagOxygen() {
  callFace();
  heartPicture->setVisible(false);
  ecgMonitor->setVisible(false);
  maskStep = true;
  burstAt(ringCentre());
  trayTool5->setOpacity(255);
  audio().playEffect("sounds/let me put the oxygen mask.wav");
  frame::trayPulse(trayTool5);
  moveRings(at(0.44323, 0.477476));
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

bool CheckupScene::grabCuff(Vec2 p) {
  if (!cuffTool.grab(p)) return false;
  painFace();
  return true;
}

bool CheckupScene::pressBulb(Vec2 p) {
  if (!pumpStep || !frame::hitNested(bpBulb, p)) return false;
  pumpStep = false;
  audio().playEffect("sounds/btn_click.wav");
  pumpsound2 = audio().playEffect("sounds/pump.wav", true);
  hintHand->setVisible(false);
  bpBulb->runAction(repeatForever(sequence({scaleTo(0.5f, 1.2f), scaleTo(0.5f, 1)})));
  bpNeedle->runAction(rotateTo(3, -280));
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
  trayPick(trayTool1, {bpCuff, bpNeedle, bpBulb}, p);
  grabCuff(p);
  pressBulb(p);
  trayPick(trayTool2, {stethoscope}, p);
  grabStethoscope(p);
  trayPick(trayTool3, {ecgLeads}, p);
  grabLeads();
  grabDrip();
  trayPick(trayTool5, {oxygenMask}, p);
  grabMask();
}

// ---------------------------------------------------------------- touch-move

bool CheckupScene::placeCuff(Vec2 p) {
  if (cuffTool.drag(p, nullptr) == frame::DragTool::Drag::notHeld) return false;
  // No target test: the first move after the grab puts the cuff on the arm.
  cuffStep = false;
  bpCuff->setPosition(at(0.559115, 0.217254));
  pumpStep = true;
  showRings(false);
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
  releaseDrip();
  releaseMask();
  releaseLeads();
  releaseStethoscope();
  releaseCuff();
}

void CheckupScene::releaseCuff() {
  if (!letGo(cuffTool) || !cuffStep) return;
  bpBulb->runAction(sequence({delayTime(0.5f), fadeOut(0)}));
  bpNeedle->runAction(sequence({delayTime(0.5f), fadeOut(0)}));
}

void CheckupScene::onKeyBack() { leaveForMap(); }
