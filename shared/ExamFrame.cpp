#include "shared/ExamFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "shared/SceneFrame.h"

using namespace engine;

// ---------------------------------------------------------------- layout pieces

void ExamFrame::beginExam(frame::SceneBase* scene, const ExamLinks& links) {
  scene_ = scene;
  links_ = &links;
  scene_->screenSize = Director::instance().getWinSize();
}

void ExamFrame::buildBackground() { scene_->background = scene_->addPicture("checkupscene/bg.png", 0.5, 0.5); }

void ExamFrame::buildPatient(const char* bodyFile, const char* hairFile) {
  patientBody = scene_->addPicture(bodyFile, 0.497396, 0.348633);
  eyesClosed = scene_->addPicture("checkupscene/character/eye-close.png", 0.330209, 0.561848, 0, patientBody);
  eyesClosed->setOpacity(0);
  eyesClosed->runAction(
      repeatForever(sequence({delayTime(5), fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f)})));
  faceNeutral = scene_->addPicture("checkupscene/character/simple.png", 0.309896, 0.482617, 0, patientBody);
  hair = scene_->addPicture(hairFile, 0.352083, 0.483854, 0, patientBody);
}

void ExamFrame::buildPatientFaces() {
  facePain = scene_->addPicture("checkupscene/character/painfull.png", 0.309896, 0.482617, 0, patientBody);
  facePain->setVisible(false);
  faceSmile = scene_->addPicture("checkupscene/character/smile.png", 0.309896, 0.482617, 0, patientBody);
  faceSmile->setVisible(false);
  faceNeutral2 = scene_->addPicture("checkupscene/character/simple-2.png", 0.309896, 0.482617, 0, patientBody);
  faceNeutral2->setVisible(false);
}

void ExamFrame::buildTray() { tray = scene_->addPicture("checkupscene/tool/tabel.png", 0.5, 0.116667); }

void ExamFrame::buildDrip() {
  trayTool4 = scene_->addPicture("checkupscene/tabel tool/4.png", 0.795313, 0.152293);
  trayTool4->setAnchorPoint({0.5f, 0.8f});
  trayTool4->setOpacity(100);
  // The drip's tray picture is the instrument itself; let go, it glides to a point
  // below its tray place.
  dripTool = {trayTool4, trayTool4, nullptr, pos(0.795313, 0.101251), &dripStep, frame::DragTool::Ready::opaque,
              /*grabNeedsFinger*/ false, true, frame::DragTool::Success::boxesMeet, frame::DragTool::Return::glideHome};
}

void ExamFrame::buildMaskTray() {
  trayTool5 = scene_->addPicture("checkupscene/tabel tool/5.png", 0.946875, 0.113543);
  trayTool5->setOpacity(100);
  maskTool.trayPicture = trayTool5;
}

void ExamFrame::buildRings(double a, double b) {
  rings.build(scene_, pos(a, b));
  targetRingA = rings.a;
  targetRingB = rings.b;
}

void ExamFrame::buildBandage(float scale) {
  bandage = scene_->addPicture("checkupscene/tool/bandege.png", 0.647657, 0.203061);
  bandage->setVisible(false);
  bandage->setScale(scale);
}

void ExamFrame::buildMask() {
  oxygenMask = scene_->addPicture("checkupscene/tool/2.png", 0.91875, 0.178125, 1);
  oxygenMask->setAnchorPoint({0.1f, 0.8f});
  oxygenMask->setOpacity(0);
  maskTip = scene_->addPicture("common/r1.png", 0.079687, 0.258333, 0, oxygenMask);
  maskTip->setVisible(false);
  maskTool = {trayTool5, oxygenMask, maskTip, pos(0.91875, 0.178125), &maskStep, frame::DragTool::Ready::opaqueAtHome,
              /*grabNeedsFinger*/ false};
  steam = scene_->addPicture("checkupscene/tool/steam.png", 0.48832, 0.62096);
  steam->setOpacity(0);
  oxygenGauge = scene_->addPicture("checkupscene/blood pressure/1.png", 0.89375, 0.668752);
  oxygenGauge->setAnchorPoint({0.8f, 0.1f});
  oxygenGauge->setVisible(false);
  oxygenGauge->setScale(0.6f);
  oxygenGauge->setRotation(-90);
}

void ExamFrame::buildFinish(double handA, double handB) {
  finishOverlay = scene_->addPicture("common/2.png", 0.5, 0.5, 2);
  finishOverlay->setOpacity(0);
  finishButton = scene_->addPicture("common/1.png", 1.215625, 0.923958, 2);
  hintHand = scene_->addPicture("common/hand.png", handA, handB, 2);
  hintHand->setVisible(false);
}

void ExamFrame::buildXrayMachine() {
  xrayMachine = scene_->addPicture("checkupscene/x-ray/machine.png", 0.910937, 1.44375, 3);
  xrayMachine->setAnchorPoint({0.2f, 0.5f});
  xrayProbe = scene_->addPicture("checkupscene/x-ray/machine.png", 0.142188, 0.072917, 3, xrayMachine);
  xrayProbe->setVisible(false);
  xrayProbe->setScale(0.05f);
  xrayLabel = scene_->addPicture("checkupscene/x-ray/text.png", 0.159635, 0.070703, -3, xrayMachine);
  xrayTool = {nullptr, xrayMachine, xrayProbe, {}, &xrayStep, frame::DragTool::Ready::visible, true,
              xrayTool.grabNeedsStep, frame::DragTool::Success::tipOnTarget, frame::DragTool::Return::stays};
}

void ExamFrame::buildBar() {
  bar.build(scene_);
  barCover = bar.cover;
  progressBar = bar.bar;
}

void ExamFrame::buildHeartTrays() {
  trayTool2 = scene_->addPicture("checkupscene/tabel tool/2.png", 0.367188, 0.130209);
  trayTool2->setOpacity(100);
  trayTool3 = scene_->addPicture("checkupscene/tabel tool/3.png", 0.615626, 0.128126);
  trayTool3->setOpacity(100);
  stethoTool.trayPicture = trayTool2;
  leadsTool.trayPicture = trayTool3;
}

void ExamFrame::buildStethoscope() {
  stethoscope = scene_->addPicture("checkupscene/tool/1.png", 0.4, 0.260417);
  stethoscope->setAnchorPoint({0.92f, 0.93f});
  stethoscope->setOpacity(0);
  stethoTip = scene_->addPicture("common/r1.png", 0.742188, 0.363544, 0, stethoscope);
  stethoTip->setVisible(false);
  stethoTool = {trayTool2, stethoscope, stethoTip, pos(0.4, 0.260417), &stethoStep};
  heartPicture = scene_->addPicture("checkupscene/tool/heart.png", 0.126563, 0.566667);
  heartPicture->setVisible(false);
  heartPicture->runAction(repeatForever(sequence({scaleTo(0.2f, 0.7f), scaleTo(0.2f, 1)})));
}

void ExamFrame::buildEcg(double leadsA, double leadsB) {
  ecgMonitor = scene_->addPicture("checkupscene/ecg/1.png", 0.365626, 0.877084);
  ecgMonitor->setVisible(false);
  scene_->addPicture("checkupscene/ecg/4.png", 0.509376, 0.110417, -1, ecgMonitor);
  ecgScreen = scene_->addPicture("checkupscene/ecg/3.png", 0.498439, 0.110417, -1, ecgMonitor);
  ecgTrace = scene_->addPicture("checkupscene/ecg/2.png", 0.337501, 0.10625, -1, ecgMonitor);
  ecgTrace->runAction(
      repeatForever(sequence({moveTo(1, pos(0.689064, 0.105209)), moveTo(0, pos(0.337501, 0.10625))})));
  ecgLeads = scene_->addPicture("checkupscene/ecg/ecg.png", leadsA, leadsB);
  ecgLeads->setAnchorPoint({0.2f, 0.95f});
  ecgLeads->setOpacity(0);
  ecgLeadsTip = scene_->addPicture("common/r1.png", 0.067188, 0.614583, 0, ecgLeads);
  ecgLeadsTip->setVisible(false);
  leadsTool = {trayTool3, ecgLeads, ecgLeadsTip, pos(0.615625, 0.215625), &ecgStep,
               frame::DragTool::Ready::opaqueAtHome, /*grabNeedsFinger*/ false};
}

void ExamFrame::buildThermometer() {
  thermometer = scene_->addPicture("lungcheckupscene/th1.png", 0.103125, 0.140625, 1);
  thermometer->setScale(0.8f);
  thermometer->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1)})));
  thermoTool = {nullptr, thermometer, nullptr, pos(0.103125, 0.140625), &thermoStep, frame::DragTool::Ready::visible,
                true, true, frame::DragTool::Success::boxesMeet, frame::DragTool::Return::glideHome};
  readingPanel = scene_->addPicture("lungcheckupscene/terma.png", 1.849258, 0.519919);
  readingPanel2 = scene_->addPicture("lungcheckupscene/terma2.png", 0.849258, 0.519919);
  readingPanel2->setVisible(false);
  readingPanel3 = scene_->addPicture("lungcheckupscene/terma3.png", 0.849258, 0.519919);
  readingPanel3->setVisible(false);
}

void ExamFrame::buildBurst() { completionBurst = frame::taskCompletionParticle(scene_, 0.75f); }

void ExamFrame::enableInput() {
  scene_->setKeypadEnabled(true);
  scene_->setTouchEnabled(true);
}

// ---------------------------------------------------------------- conventions

void ExamFrame::runLater(Node* on, float seconds, std::function<void()> fn) {
  on->runAction(sequence({delayTime(seconds), callFunc(std::move(fn))}));
}

void ExamFrame::calmFace() {
  scene_->background->stopAllActions();  // the face cycle lives there alone
  facePain->setVisible(false);
  faceSmile->setVisible(false);
  faceNeutral2->setVisible(false);
  faceNeutral->setVisible(true);
}

void ExamFrame::painFace() {
  facePain->setVisible(true);
  faceNeutral->setVisible(false);
}

void ExamFrame::releaseFace() {
  facePain->setVisible(false);
  faceNeutral->setVisible(true);
}

bool ExamFrame::trayPick(Sprite* trayPicture, std::initializer_list<Node*> instruments, Vec2 p) {
  if (!trayPicture || trayPicture->getOpacity() != 255 || !frame::hit(trayPicture, p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  calmFace();
  for (Node* n : instruments) n->setOpacity(255);
  trayPicture->setOpacity(0);
  showRings(true);
  frame::trayStill(trayPicture);
  return true;
}

bool ExamFrame::letGo(frame::DragTool& tool) {
  if (!tool.release()) return false;
  releaseFace();
  return true;
}

bool ExamFrame::takeAnywhere(frame::DragTool& tool) {
  if (!tool.grab({})) return false;
  showRings(true);
  calmFace();
  frame::trayStill(tool.instrument);
  painFace();
  return true;
}

bool ExamFrame::reachesRing(frame::DragTool& tool, Vec2 p) {
  if (tool.drag(p, targetRingA) != frame::DragTool::Drag::placed) return false;
  showRings(false);
  return true;
}

void ExamFrame::showRings(bool visible) { rings.show(visible); }
void ExamFrame::moveRings(Vec2 p) { rings.moveTo(p); }
Vec2 ExamFrame::ringCentre() const { return targetRingA->getPosition(); }
void ExamFrame::barSlideIn() { bar.slideIn(); }
void ExamFrame::barSlideOut() { bar.slideOut(); }
void ExamFrame::fill(float seconds) { bar.fill(seconds); }
void ExamFrame::burstAt(Vec2 p) { frame::burstAt(completionBurst, p); }

// ---------------------------------------------------------------- face cycle

void ExamFrame::callFace() {
  int r = static_cast<int>(random01() * 5);
  float next = 3;
  switch (r) {
    case 1: faceExpressions2(); next = 6; break;
    case 2: faceExpressions3(); next = 6; break;
    case 4: faceExpressions5(); next = 8; break;
    default: break;
  }
  after(scene_->background, next, &ExamFrame::callFace);
}

void ExamFrame::faceExpressions1() {
  faceNeutral->setVisible(false);
  faceSmile->setVisible(false);
  facePain->setVisible(false);
  faceNeutral2->setVisible(true);
}

void ExamFrame::faceExpressions2() {
  faceExpressions1();
  after(patientBody, 4.3f, &ExamFrame::faceExpressions4);
}

void ExamFrame::faceExpressions3() {
  faceNeutral->setVisible(false);
  faceNeutral2->setVisible(false);
  facePain->setVisible(false);
  faceSmile->setVisible(true);
  after(patientBody, 4.3f, &ExamFrame::faceExpressions4);
}

void ExamFrame::faceExpressions4() {
  faceNeutral2->setVisible(false);
  faceSmile->setVisible(false);
  facePain->setVisible(false);
  faceNeutral->setVisible(true);
}

void ExamFrame::faceExpressions5() {
  faceExpressions4();
  faceNeutral->runAction(sequence({scaleTo(1, 1, 1.03f), scaleTo(1, 1, 1)}));
  after(patientBody, 4, &ExamFrame::faceExpressions1);
}

// ---------------------------------------------------------------- shared steps

void ExamFrame::showAd() { frame::showAd("mid"); }

void ExamFrame::xray() {
  xrayStep = true;
  barSlideOut();
  oxygenMask->runAction(moveTo(1, {1111, oxygenMask->getPositionY()}));
  xrayMachine->runAction(moveTo(1, pos(0.910937, 0.44375)));
}

void ExamFrame::xrayDone() {
  xrayMachine->runAction(moveTo(1, {1111, xrayMachine->getPositionY()}));
  if (xrayLeavesHidden) xrayMachine->setVisible(false);
  if (Node* scope = scene_->getChildByTag(kScopeTag)) scope->setVisible(false);
  finishEnabled = true;
  xrayStep = false;
  audio().playEffect("sounds/switch on the light.wav");
  hintHand->setPosition(pos(0.740625, 0.883333));
  hintHand->setVisible(true);
}

void ExamFrame::showNext() {
  // A finger may still hold the x-ray machine (its grab is not gated in every scene).
  stopLoops();
  frame::popSelf(scene_);
}

// ---------------------------------------------------------------- thermometer reading

void ExamFrame::drip() {
  readingPanel->setPosition(pos(1.849258, 0.519919));
  readingPanel->setVisible(true);
  readingPanel->runAction(sequence({moveTo(0.3f, pos(0.849258, 0.519919)), delayTime(0.5f),
                                    callFunc([this] { temp1Fun(); }), delayTime(0.5f),
                                    callFunc([this] { temp2Fun(); }), delayTime(0.5f),
                                    callFunc([this] { temp3Fun(); })}));
}

void ExamFrame::temp1Fun() {
  audio().playEffect("sounds/fever thermometer.wav");
  readingPanel->setVisible(false);
  readingPanel2->setVisible(true);
}

void ExamFrame::temp2Fun() {
  readingPanel3->setPosition(pos(0.849258, 0.519919));
  readingPanel2->setVisible(false);
  readingPanel3->setVisible(true);
}

void ExamFrame::temp3Fun() {
  audio().stopAllEffects();
  audio().playEffect("sounds/ToolsComingGoing.mp3");
  readingPanel3->runAction(sequence({delayTime(1), moveTo(0.5f, pos(1.949258, 0.519919))}));
  after(scene_->background, 2, &ExamFrame::flagStetho);
}

// ---------------------------------------------------------------- touch-down

bool ExamFrame::grabXray(Vec2 p) {
  if (!xrayTool.grab(p)) return false;
  // A second touch on the machine must not leave the first loop playing for ever.
  frame::stopLoop(xraySoundId);
  xraySoundId = audio().playEffect("sounds/xraysound.wav", true);
  return true;
}

bool ExamFrame::tapFinish(Vec2 p) {
  if (!finishEnabled || !frame::hit(finishButton, p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  finishEnabled = false;
  hintHand->setVisible(false);
  finishButton->runAction(moveTo(1, pos(0.784375, 0.823958)));
  finishOverlay->runAction(sequence({delayTime(1), fadeIn(0)}));
  after(patientBody, 2, &ExamFrame::showNext);
  return true;
}

bool ExamFrame::grabThermometer(Vec2 p) {
  if (!thermoTool.grab(p)) return false;
  scene_->background->stopAllActions();
  facePain->setVisible(true);
  faceSmile->setVisible(false);
  faceNeutral2->setVisible(false);
  faceNeutral->setVisible(false);
  showRings(true);
  thermometer->stopAllActions();
  thermometer->setScale(0.8f);
  return true;
}

bool ExamFrame::grabStethoscope(Vec2 p) {
  if (!stethoTool.grab(p)) return false;
  painFace();
  return true;
}

bool ExamFrame::grabLeads() {
  if (!leadsTool.grab({})) return false;
  painFace();
  return true;
}

bool ExamFrame::grabDrip() { return takeAnywhere(dripTool); }

bool ExamFrame::grabMask() {
  if (!maskTool.grab({})) return false;
  painFace();
  return true;
}

// ---------------------------------------------------------------- touch-move

void ExamFrame::xrayFindingSound() { frame::stopLoop(xraySoundId); }

void ExamFrame::dragXray(Vec2 p) {
  if (!xrayTool.held() || !xrayStep) return;
  if (scopePending) {
    scopePending = false;
    if ((scopeLayer = links_->newScope())) scene_->addChild(scopeLayer, 2, kScopeTag);
  }
  xrayLabel->setVisible(false);
  xrayMachine->stopAllActions();  // taken while still coming down: it follows the finger at once
  using Drag = frame::DragTool::Drag;
  Drag reached = xrayTool.drag(p, links_->finding());
  links_->moveScopeWindow(p);
  if (reached != Drag::placed) return;
  xrayStep = false;
  xrayFindingSound();
  auto pulse = [] { return sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1)}); };
  xrayMachine->runAction(pulse());
  if (Node* patient = links_->scopePatient()) patient->runAction(pulse());
  Node* timer = links_->scopeTimer();
  if (!timer) timer = xrayMachine;
  timer->runAction(sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1), delayTime(2),
                             callFunc([this] { xrayDone(); })}));
}

bool ExamFrame::dragDrip(Vec2 p, Node* timer) {
  using Drag = frame::DragTool::Drag;
  Drag d = dripTool.drag(p, targetRingA);
  if (d != Drag::placed) return d == Drag::moved;
  showRings(false);
  dripStep = false;
  trayTool4->setPosition(pos(0.655729, 0.154817));
  bandage->setVisible(true);
  after(timer, 2, &ExamFrame::flagOxygen);
  return true;
}

bool ExamFrame::dragMask(Vec2 p) {
  using Drag = frame::DragTool::Drag;
  Drag d = maskTool.drag(p, targetRingA);
  if (d != Drag::placed) return d == Drag::moved;
  showRings(false);
  maskStep = false;
  oxygenMask->setPosition(pos(0.436458, 0.485417));
  eyesClosed->stopAllActions();  // the eyes stay shut under the mask
  eyesClosed->setOpacity(255);
  barSlideIn();
  fill(4.5f);
  steam->runAction(sequence({delayTime(0.5f), fadeIn(1), delayTime(2), fadeOut(1), callFunc([this] { xray(); })}));
  oxygenGauge->setVisible(true);
  oxygenGauge->runAction(rotateTo(2, -280));
  burstAt(ringCentre());
  return true;
}

bool ExamFrame::dragThermometer(Vec2 p) {
  using Drag = frame::DragTool::Drag;
  Drag d = thermoTool.drag(p, targetRingA);
  if (d != Drag::placed) return d == Drag::moved;
  showRings(false);
  thermometer->runAction(moveTo(0.2f, pos(0.416667, 0.415039)));
  thermoStep = false;
  after(thermometer, 0.7f, &ExamFrame::drip);
  return true;
}

bool ExamFrame::dragStethoscope(Vec2 p, float fillSeconds, Node* timer, unsigned& beatLoop) {
  using Drag = frame::DragTool::Drag;
  Drag d = stethoTool.drag(p, targetRingA);
  if (d != Drag::placed) return d == Drag::moved;
  showRings(false);
  stethoStep = false;
  heartPicture->setVisible(true);
  stethoscope->runAction(sequence({delayTime(4), moveTo(0.5f, pos(0.511719, 0.306641)), fadeOut(0)}));
  heartPicture->runAction(sequence({delayTime(4), fadeOut(0)}));
  barSlideIn();
  fill(fillSeconds);
  after(timer, 4.5f, &ExamFrame::flagEcg);
  beatLoop = audio().playEffect("sounds/heart beat.wav", true);
  return true;
}

bool ExamFrame::dragLeads(Vec2 p, Node* timer, unsigned& ecgLoop) {
  using Drag = frame::DragTool::Drag;
  Drag d = leadsTool.drag(p, targetRingA);
  if (d != Drag::placed) return d == Drag::moved;
  showRings(false);
  ecgMonitor->setVisible(true);
  ecgStep = false;
  ecgLoop = audio().playEffect("sounds/ecg.wav", true);
  barSlideIn();
  fill(5);
  after(timer, 5, &ExamFrame::showHeart);
  return true;
}

void ExamFrame::heartOverMonitor() {
  heartPicture->setOpacity(255);
  heartPicture->setVisible(true);
  scene_->reorderChild(heartPicture, 1);
  heartPicture->setPosition(pos(0.479688, 0.855209));
  ecgTrace->setVisible(false);
  ecgScreen->setVisible(false);
  ecgLeads->runAction(sequence({delayTime(2), moveTo(0.5f, pos(0.615625, 0.215625)), fadeOut(0)}));
}

// ---------------------------------------------------------------- touch-up

void ExamFrame::releaseXray() {
  if (xrayTool.release()) frame::stopLoop(xraySoundId);
}

void ExamFrame::releaseDrip() { letGo(dripTool); }
void ExamFrame::releaseMask() { letGo(maskTool); }
void ExamFrame::releaseThermometer() { letGo(thermoTool); }
void ExamFrame::releaseStethoscope() { letGo(stethoTool); }
void ExamFrame::releaseLeads() { letGo(leadsTool); }

void ExamFrame::stopLoops() { frame::stopLoop(xraySoundId); }

void ExamFrame::leaveForMap() {
  stopLoops();
  frame::leaveTo(links_->mapScene(), frame::fade0());
}
