/*
 * Builds the examination room picture by picture and runs the treatment steps that take place in
 * it. An instrument goes through one round: a grab marks it with tag 1, a drag moves it to the
 * finger and tests it against its target, and a release clears the tag and, for all but the x-ray
 * machine, sends it back if its step is still open. Reaching the target closes the step flag and
 * starts a timed sequence towards the next step. The pictures a step uses must be built before it
 * opens. Waits run as actions on nodes, so stopping a node's actions also cancels what waits
 * there.
 */
#include "scenes/ExamFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

// ---------------------------------------------------------------- layout pieces

Vec2 ExamFrame::at(double a, double b) const {
  // Both values are fractions of the screen, also for a picture inside a parent: on a 640 by 960
  // screen (0.5, 0.25) gives (320, 240) in the parent's coordinates, whatever the parent's size.
  // screenSize must be set before the first call.
  return {static_cast<float>(a * screenSize.width), static_cast<float>(b * screenSize.height)};
}

Sprite* ExamFrame::addPicture(const char* file, double a, double b, int z, Node* parent) {
  Sprite* s = Sprite::create(file);
  s->setPosition(at(a, b));
  (parent ? parent : this)->addChild(s, z);
  return s;
}

void ExamFrame::buildBackground() { background = addPicture("checkupscene/bg.png", 0.5, 0.5); }

void ExamFrame::buildPatient(const char* bodyFile, const char* hairFile) {
  patientBody = addPicture(bodyFile, 0.497396, 0.348633);
  eyesClosed = addPicture("checkupscene/character/eye-close.png", 0.330209, 0.561848, 0, patientBody);
  eyesClosed->setOpacity(0);
  // One blink takes 5.28 s: 5 s open, 0.05 s closing, 0.2 s shut, 0.03 s opening. It repeats until
  // dragMask stops it.
  eyesClosed->runAction(
      repeatForever(sequence({delayTime(5), fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f)})));
  faceNeutral = addPicture("checkupscene/character/simple.png", 0.309896, 0.482617, 0, patientBody);
  hair = addPicture(hairFile, 0.352083, 0.483854, 0, patientBody);
}

// These faces lie exactly on the neutral one and start hidden, so a change of expression only
// switches visibility. Code that shows one must hide the others.
void ExamFrame::buildPatientFaces() {
  facePain = addPicture("checkupscene/character/painfull.png", 0.309896, 0.482617, 0, patientBody);
  facePain->setVisible(false);
  faceSmile = addPicture("checkupscene/character/smile.png", 0.309896, 0.482617, 0, patientBody);
  faceSmile->setVisible(false);
  faceNeutral2 = addPicture("checkupscene/character/simple-2.png", 0.309896, 0.482617, 0, patientBody);
  faceNeutral2->setVisible(false);
}

void ExamFrame::buildTray() { tray = addPicture("checkupscene/tool/tabel.png", 0.5, 0.116667); }

void ExamFrame::buildDrip() {
  trayTool4 = addPicture("checkupscene/tabel tool/4.png", 0.795313, 0.152293);
  trayTool4->setAnchorPoint({0.5f, 0.8f});
  // Opacity doubles as state: 100 is a dimmed tray picture that cannot be taken yet, and 255 is
  // one that can. The step that offers the drip has to raise it, because grabDrip refuses any
  // other value.
  trayTool4->setOpacity(100);
}

void ExamFrame::buildMaskTray() {
  trayTool5 = addPicture("checkupscene/tabel tool/5.png", 0.946875, 0.113543);
  trayTool5->setOpacity(100);
}

void ExamFrame::buildRings(double a, double b) {
  rings.build(this, at(a, b));
  targetRingA = rings.a;
  targetRingB = rings.b;
}

void ExamFrame::buildBandage(float scale) {
  bandage = addPicture("checkupscene/tool/bandege.png", 0.647657, 0.203061);
  bandage->setVisible(false);
  bandage->setScale(scale);
}

void ExamFrame::buildMask() {
  oxygenMask = addPicture("checkupscene/tool/2.png", 0.91875, 0.178125, 1);
  oxygenMask->setAnchorPoint({0.1f, 0.8f});
  // Hidden by opacity, not visibility: trayPick raises it to 255, the value grabMask asks for.
  oxygenMask->setOpacity(0);
  // The tip is a child, so it travels with the mask. It is never shown and serves dragMask as the
  // box that must reach the ring.
  maskTip = addPicture("common/r1.png", 0.079687, 0.258333, 0, oxygenMask);
  maskTip->setVisible(false);
  steam = addPicture("checkupscene/tool/steam.png", 0.48832, 0.62096);
  steam->setOpacity(0);
  oxygenGauge = addPicture("checkupscene/blood pressure/1.png", 0.89375, 0.668752);
  oxygenGauge->setAnchorPoint({0.8f, 0.1f});
  oxygenGauge->setVisible(false);
  oxygenGauge->setScale(0.6f);
  oxygenGauge->setRotation(-90);
}

void ExamFrame::buildFinish(double handA, double handB) {
  finishOverlay = addPicture("common/2.png", 0.5, 0.5, 2);
  finishOverlay->setOpacity(0);
  // The button's centre starts past the right edge, at 1.215625 of the width; tapFinish slides it
  // to 0.784375.
  finishButton = addPicture("common/1.png", 1.215625, 0.923958, 2);
  hintHand = addPicture("common/hand.png", handA, handB, 2);
  hintHand->setVisible(false);
}

void ExamFrame::buildXrayMachine() {
  // Waits exactly one screen height above its working place: xray() lowers it from 1.44375 to
  // 0.44375.
  xrayMachine = addPicture("checkupscene/x-ray/machine.png", 0.910937, 1.44375, 3);
  xrayMachine->setAnchorPoint({0.2f, 0.5f});
  // The machine's own picture at a twentieth of its size, kept invisible: a small box that
  // dragXray uses to find the wound, so the large machine does not count as a hit by its edge.
  xrayProbe = addPicture("checkupscene/x-ray/machine.png", 0.142188, 0.072917, 3, xrayMachine);
  xrayProbe->setVisible(false);
  xrayProbe->setScale(0.05f);
  xrayLabel = addPicture("checkupscene/x-ray/text.png", 0.159635, 0.070703, -3, xrayMachine);
}

void ExamFrame::buildBar() {
  bar.build(this);
  barCover = bar.cover;
  progressBar = bar.bar;
}

void ExamFrame::buildHeartTrays() {
  trayTool2 = addPicture("checkupscene/tabel tool/2.png", 0.367188, 0.130209);
  trayTool2->setOpacity(100);
  trayTool3 = addPicture("checkupscene/tabel tool/3.png", 0.615626, 0.128126);
  trayTool3->setOpacity(100);
}

void ExamFrame::buildStethoscope() {
  stethoscope = addPicture("checkupscene/tool/1.png", 0.4, 0.260417);
  stethoscope->setAnchorPoint({0.92f, 0.93f});
  stethoscope->setOpacity(0);
  stethoTip = addPicture("common/r1.png", 0.742188, 0.363544, 0, stethoscope);
  stethoTip->setVisible(false);
  heartPicture = addPicture("checkupscene/tool/heart.png", 0.126563, 0.566667);
  heartPicture->setVisible(false);
  heartPicture->runAction(repeatForever(sequence({scaleTo(0.2f, 0.7f), scaleTo(0.2f, 1)})));
}

void ExamFrame::buildEcg(double leadsA, double leadsB) {
  ecgMonitor = addPicture("checkupscene/ecg/1.png", 0.365626, 0.877084);
  ecgMonitor->setVisible(false);
  addPicture("checkupscene/ecg/4.png", 0.509376, 0.110417, -1, ecgMonitor);
  ecgScreen = addPicture("checkupscene/ecg/3.png", 0.498439, 0.110417, -1, ecgMonitor);
  ecgTrace = addPicture("checkupscene/ecg/2.png", 0.337501, 0.10625, -1, ecgMonitor);
  // The trace sweeps right for 1 s, and the move of 0 s puts it back at the start at once.
  ecgTrace->runAction(
      repeatForever(sequence({moveTo(1, at(0.689064, 0.105209)), moveTo(0, at(0.337501, 0.10625))})));
  ecgLeads = addPicture("checkupscene/ecg/ecg.png", leadsA, leadsB);
  ecgLeads->setAnchorPoint({0.2f, 0.95f});
  ecgLeads->setOpacity(0);
  ecgLeadsTip = addPicture("common/r1.png", 0.067188, 0.614583, 0, ecgLeads);
  ecgLeadsTip->setVisible(false);
}

void ExamFrame::buildThermometer() {
  thermometer = addPicture("lungcheckupscene/th1.png", 0.103125, 0.140625, 1);
  thermometer->setScale(0.8f);
  thermometer->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1)})));
  // Starts one full screen width to the right of the place where the other two panels wait hidden;
  // drip() slides it in.
  readingPanel = addPicture("lungcheckupscene/terma.png", 1.849258, 0.519919);
  readingPanel2 = addPicture("lungcheckupscene/terma2.png", 0.849258, 0.519919);
  readingPanel2->setVisible(false);
  readingPanel3 = addPicture("lungcheckupscene/terma3.png", 0.849258, 0.519919);
  readingPanel3->setVisible(false);
}

void ExamFrame::buildBurst() { completionBurst = frame::taskCompletionParticle(this, 0.75f); }

void ExamFrame::enableInput() {
  setKeypadEnabled(true);
  setTouchEnabled(true);
}

// ---------------------------------------------------------------- conventions

void ExamFrame::runLater(Node* on, float seconds, std::function<void()> fn) {
  // The wait belongs to the node `on`: stopping that node's actions drops the call, so choose a
  // node whose actions are not stopped in the meantime.
  on->runAction(sequence({delayTime(seconds), callFunc(std::move(fn))}));
}

void ExamFrame::calmFace() {
  background->stopAllActions();  // the face cycle lives there alone
  facePain->setVisible(false);
  faceSmile->setVisible(false);
  faceNeutral2->setVisible(false);
  faceNeutral->setVisible(true);
}

// Swaps only the neutral and the pained face. The smile and the second neutral face must already
// be hidden, which calmFace does when an instrument is picked from the tray.
void ExamFrame::painFace() {
  facePain->setVisible(true);
  faceNeutral->setVisible(false);
}

void ExamFrame::releaseFace() {
  facePain->setVisible(false);
  faceNeutral->setVisible(true);
}

// Swaps a lit tray picture for its instruments. The picture drops to opacity 0, so a second tap on
// the same spot is refused until it is lit again. Null is accepted for a tray picture that was not
// built.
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

// Any running action counts as the trip home, so a looping action on an instrument would keep it
// from ever being grabbed.
bool ExamFrame::onItsWayHome(Node* tool) { return tool && tool->getNumberOfRunningActions() > 0; }

// False means the tool is not in hand or its step is closed, and it has not moved. Since success
// closes the step, later moves of the same finger leave the tool where it was placed, although its
// tag is still 1.
bool ExamFrame::follow(Node* tool, bool stepOpen, Vec2 p) {
  if (!stepOpen || !tool || tool->getTag() != 1) return false;
  tool->setPosition(p);
  return true;
}

// True once for each grab, as the tag is cleared here. The release methods rely on this to leave a
// tool alone that was not held.
bool ExamFrame::letGo(Node* tool) {
  if (!tool || tool->getTag() != 1) return false;
  tool->setTag(0);
  releaseFace();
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
  // The product is cut to a whole number: 0.5 gives 2.5, so 2, the smile. 0 and 3 change nothing
  // and draw again after 3 s.
  int r = static_cast<int>(random01() * 5);
  float next = 3;
  switch (r) {
    case 1: faceExpressions2(); next = 6; break;
    case 2: faceExpressions3(); next = 6; break;
    case 4: faceExpressions5(); next = 8; break;
    default: break;
  }
  // The wait outlasts the timed part of each expression, 4.3 s against 6 and 4 s against 8, so one
  // has ended before the next is drawn. The cycle renews itself until the actions on background
  // are stopped.
  after(background, next, &ExamFrame::callFace);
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
  // The neutral face grows 3% in height and settles again over 2 s, its width unchanged.
  // faceExpressions4 has to run first, to make this the face in view.
  faceNeutral->runAction(sequence({scaleTo(1, 1, 1.03f), scaleTo(1, 1, 1)}));
  after(patientBody, 4, &ExamFrame::faceExpressions1);
}

// ---------------------------------------------------------------- shared steps

void ExamFrame::showAd() { frame::showAd("mid"); }

// Opens the last step: the mask leaves to the right at its own height while the machine comes
// down. The step is open at once, so the machine can be taken before it arrives.
void ExamFrame::xray() {
  xrayStep = true;
  barSlideOut();
  oxygenMask->runAction(moveTo(1, {1111, oxygenMask->getPositionY()}));
  xrayMachine->runAction(moveTo(1, at(0.910937, 0.44375)));
}

void ExamFrame::xrayDone() {
  xrayMachine->runAction(moveTo(1, {1111, xrayMachine->getPositionY()}));
  if (xrayLeavesHidden) xrayMachine->setVisible(false);
  // The scope layer is looked up by tag because it exists only once the machine has been dragged
  // with the step open.
  if (Node* scope = getChildByTag(kScopeTag)) scope->setVisible(false);
  finishEnabled = true;
  xrayStep = false;
  audio().playEffect("sounds/switch on the light.wav");
  hintHand->setPosition(at(0.740625, 0.883333));
  hintHand->setVisible(true);
}

void ExamFrame::showNext() {
  // A finger may still hold the x-ray machine (its grab is not gated in every scene).
  stopLoops();
  Director::instance().popScene();
}

// ---------------------------------------------------------------- thermometer reading

void ExamFrame::drip() {
  // Put back off screen first, so the reading can slide in afresh. After the 0.3 s slide the
  // panels change at 0.8 s and 1.3 s, and temp3Fun runs at 1.8 s. The whole sequence runs on
  // readingPanel even after temp1Fun hides it, so that node's actions must not be stopped
  // meanwhile.
  readingPanel->setPosition(at(1.849258, 0.519919));
  readingPanel->setVisible(true);
  readingPanel->runAction(sequence({moveTo(0.3f, at(0.849258, 0.519919)), delayTime(0.5f),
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
  readingPanel3->setPosition(at(0.849258, 0.519919));
  readingPanel2->setVisible(false);
  readingPanel3->setVisible(true);
}

void ExamFrame::temp3Fun() {
  // Silences every effect, loops included, so the closing sound has to come after it.
  audio().stopAllEffects();
  audio().playEffect("sounds/ToolsComingGoing.mp3");
  // The panel is gone after 1.5 s, half a second before the stethoscope's step opens.
  readingPanel3->runAction(sequence({delayTime(1), moveTo(0.5f, at(1.949258, 0.519919))}));
  after(background, 2, &ExamFrame::flagStetho);
}

bool ExamFrame::grabXray(Vec2 p) {
  // Where the grab is not tied to the step, an early press starts the sound and sets the tag, but
  // dragXray still refuses to move the machine.
  if (xrayGrabNeedsStep && !xrayStep) return false;
  if (!xrayMachine->isVisible() || !frame::hit(xrayMachine, p)) return false;
  xrayMachine->setTag(1);
  // A second touch on the machine must not leave the first loop playing for ever.
  frame::stopLoop(xraySoundId);
  xraySoundId = audio().playEffect("sounds/xraysound.wav", true);
  return true;
}

bool ExamFrame::tapFinish(Vec2 p) {
  if (!finishEnabled || !frame::hit(finishButton, p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  // Cleared at once so that a second tap cannot start another exit. The button takes 1 s to
  // arrive, the overlay then appears in no time, and the scene is popped at 2 s.
  finishEnabled = false;
  hintHand->setVisible(false);
  finishButton->runAction(moveTo(1, at(0.784375, 0.823958)));
  finishOverlay->runAction(sequence({delayTime(1), fadeIn(0)}));
  after(patientBody, 2, &ExamFrame::showNext);
  return true;
}

bool ExamFrame::grabThermometer(Vec2 p) {
  if (!thermometer || !thermometer->isVisible() || !thermoStep || !frame::hit(thermometer, p)) return false;
  // The thermometer does not come through trayPick, so the face cycle is stopped and all four
  // faces are set here.
  background->stopAllActions();
  facePain->setVisible(true);
  faceSmile->setVisible(false);
  faceNeutral2->setVisible(false);
  faceNeutral->setVisible(false);
  showRings(true);
  thermometer->setTag(1);
  // Ends the pulse or a trip home. The pulse may stop anywhere between 0.8 and 1, hence the fixed
  // scale. The drip wait set by dragThermometer is not lost here, because a closed thermoStep has
  // already refused the grab.
  thermometer->stopAllActions();
  thermometer->setScale(0.8f);
  return true;
}

bool ExamFrame::grabStethoscope(Vec2 p) {
  // The step flag is tested first, so the stethoscope need not be built while its step is closed.
  // Opacity 255 means it has been taken from the tray.
  if (!stethoStep || stethoscope->getOpacity() != 255 || onItsWayHome(stethoscope) || !frame::hit(stethoscope, p))
    return false;
  stethoscope->setTag(1);
  painFace();
  return true;
}

// Takes no point: once the leads are out and at rest, a press anywhere picks them up.
bool ExamFrame::grabLeads() {
  if (!ecgStep || ecgLeads->getOpacity() != 255 || onItsWayHome(ecgLeads)) return false;
  ecgLeads->setTag(1);
  painFace();
  return true;
}

bool ExamFrame::grabDrip() {
  if (!dripStep || !trayTool4 || trayTool4->getOpacity() != 255) return false;
  trayTool4->setTag(1);
  showRings(true);
  // calmFace hides the smile and the second neutral face, which painFace below leaves as they are,
  // so the order matters.
  calmFace();
  frame::trayStill(trayTool4);
  painFace();
  return true;
}

bool ExamFrame::grabMask() {
  if (!maskStep || oxygenMask->getOpacity() != 255 || onItsWayHome(oxygenMask)) return false;
  oxygenMask->setTag(1);
  painFace();
  return true;
}

void ExamFrame::xrayFindingSound() { frame::stopLoop(xraySoundId); }

void ExamFrame::dragXray(Vec2 p) {
  if (xrayMachine->getTag() != 1 || !xrayStep) return;
  // The scope is created once, on the first drag of the open step. Its z of 2 keeps it under the
  // machine at 3.
  if (scopePending) {
    scopePending = false;
    if ((scopeLayer = SniperScene::create())) addChild(scopeLayer, 2, kScopeTag);
  }
  xrayLabel->setVisible(false);
  xrayMachine->stopAllActions();  // taken while still coming down: it follows the finger at once
  xrayMachine->setPosition(p);
  // The window of the scope follows the finger, its origin 125 left of it and 70 below: a finger
  // at (320, 480) gives (195, 410).
  SniperScene::scissorRect.origin = Vec2(p.x - 125, p.y - 70);
  if (!xrayStep || !SniperScene::_wound1 || !frame::boxHoldsNodePosition(xrayProbe, SniperScene::_wound1)) return;
  // Closed before the animations start: a further move would otherwise stop the machine's actions
  // and count the find again.
  xrayStep = false;
  xrayFindingSound();
  auto pulse = [] { return sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1)}); };
  xrayMachine->runAction(pulse());
  if (SniperScene::baby) SniperScene::baby->runAction(pulse());
  // The wait runs on the scope's background if there is one, else on the machine. xrayDone follows
  // after 0.2 + 0.2 + 2 = 2.4 s.
  Node* timer = SniperScene::_bg ? static_cast<Node*>(SniperScene::_bg) : xrayMachine;
  timer->runAction(sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1), delayTime(2),
                             callFunc([this] { xrayDone(); })}));
}

// Returns true while the drip is in hand, whether or not it has arrived, so the caller can tell
// that the move was used. The caller also picks the node that carries the wait.
bool ExamFrame::dragDrip(Vec2 p, Node* timer) {
  if (!follow(trayTool4, dripStep, p)) return false;
  if (!trayTool4->getBoundingBox().intersectsRect(targetRingA->getBoundingBox())) return true;
  showRings(false);
  dripStep = false;
  trayTool4->setPosition(at(0.655729, 0.154817));
  bandage->setVisible(true);
  after(timer, 2, &ExamFrame::flagOxygen);
  return true;
}

bool ExamFrame::dragMask(Vec2 p) {
  if (!follow(oxygenMask, maskStep, p)) return false;
  if (!frame::boxHoldsNodePosition(maskTip, targetRingA)) return true;
  showRings(false);
  maskStep = false;
  oxygenMask->setPosition(at(0.436458, 0.485417));
  eyesClosed->stopAllActions();  // the eyes stay shut under the mask
  eyesClosed->setOpacity(255);
  barSlideIn();
  fill(4.5f);
  // 0.5 + 1 + 2 + 1 = 4.5 s, the same time the bar takes to fill; change both together. The x-ray
  // step opens when the steam has gone.
  steam->runAction(sequence({delayTime(0.5f), fadeIn(1), delayTime(2), fadeOut(1), callFunc([this] { xray(); })}));
  oxygenGauge->setVisible(true);
  oxygenGauge->runAction(rotateTo(2, -280));
  burstAt(ringCentre());
  return true;
}

bool ExamFrame::dragThermometer(Vec2 p) {
  if (!follow(thermometer, thermoStep, p)) return false;
  if (!thermometer->getBoundingBox().intersectsRect(targetRingA->getBoundingBox())) return true;
  showRings(false);
  thermometer->runAction(moveTo(0.2f, at(0.416667, 0.415039)));
  // Closing the step keeps the thermometer from being grabbed or sent home while it glides into
  // place and waits 0.7 s for the reading.
  thermoStep = false;
  after(thermometer, 0.7f, &ExamFrame::drip);
  return true;
}

bool ExamFrame::dragStethoscope(Vec2 p, float fillSeconds, Node* timer, unsigned& beatLoop) {
  if (!follow(stethoscope, stethoStep, p)) return false;
  if (!frame::boxHoldsNodePosition(stethoTip, targetRingA)) return true;
  showRings(false);
  stethoStep = false;
  heartPicture->setVisible(true);
  // Listens for 4 s, moves off in 0.5 s and vanishes, just as the ECG step opens at 4.5 s.
  stethoscope->runAction(sequence({delayTime(4), moveTo(0.5f, at(0.511719, 0.306641)), fadeOut(0)}));
  heartPicture->runAction(sequence({delayTime(4), fadeOut(0)}));
  barSlideIn();
  fill(fillSeconds);
  after(timer, 4.5f, &ExamFrame::flagEcg);
  // The loop's id goes to the caller, which has to stop it: nothing here does, and stopLoops below
  // ends only the x-ray sound.
  beatLoop = audio().playEffect("sounds/heart beat.wav", true);
  return true;
}

bool ExamFrame::dragLeads(Vec2 p, Node* timer, unsigned& ecgLoop) {
  if (!follow(ecgLeads, ecgStep, p)) return false;
  if (!frame::boxHoldsNodePosition(ecgLeadsTip, targetRingA)) return true;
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
  // dragStethoscope left the heart at opacity 0, so making it visible alone would show nothing.
  heartPicture->setOpacity(255);
  heartPicture->setVisible(true);
  reorderChild(heartPicture, 1);
  heartPicture->setPosition(at(0.479688, 0.855209));
  ecgTrace->setVisible(false);
  ecgScreen->setVisible(false);
  ecgLeads->runAction(sequence({delayTime(2), moveTo(0.5f, at(0.615625, 0.215625)), fadeOut(0)}));
}

// The machine stays where it was let go; only its tag and its sound end.
void ExamFrame::releaseXray() {
  if (xrayMachine->getTag() != 1) return;
  xrayMachine->setTag(0);
  frame::stopLoop(xraySoundId);
}

void ExamFrame::releaseDrip() {
  if (!letGo(trayTool4)) return;
  // The drip's tray picture is itself the instrument, so it glides back in full view, with no
  // hidden trip and no tray picture to restore.
  if (dripStep) trayTool4->runAction(moveTo(0.5f, at(0.795313, 0.101251)));
}

void ExamFrame::releaseMask() {
  if (!letGo(oxygenMask)) return;
  // Only an unfinished mask goes back. After success the step is closed and the mask stays on the
  // face until xray() moves it away.
  if (maskStep) {
    frame::sendHomeHidden(oxygenMask, at(0.91875, 0.178125));
    frame::trayReturn(trayTool5);
  }
}

void ExamFrame::releaseThermometer() {
  if (letGo(thermometer) && thermoStep) thermometer->runAction(moveTo(0.5f, at(0.103125, 0.140625)));
}

void ExamFrame::releaseStethoscope() {
  if (!letGo(stethoscope) || !stethoStep) return;
  frame::sendHomeHidden(stethoscope, at(0.4, 0.260417));
  frame::trayReturn(trayTool2);
}

void ExamFrame::releaseLeads() {
  if (!letGo(ecgLeads) || !ecgStep) return;
  frame::sendHomeHidden(ecgLeads, at(0.615625, 0.215625));
  frame::trayReturn(trayTool3);
}

void ExamFrame::stopLoops() { frame::stopLoop(xraySoundId); }

void ExamFrame::leaveForMap() {
  stopLoops();
  frame::leaveTo(SelectionScene::scene(), frame::fade0());
}
