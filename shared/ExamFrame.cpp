/*
 * Runs the steps that the examinations share, from the thermometer to the x-ray and the finishing
 * button. Touch-down methods pick or grab a DragTool, touch-move methods test it against the rings
 * or the x-ray finding, and a success closes the step's flag and starts a timed chain that leads
 * to the next step. beginExam must come before startFrame, and startFrame before readyExam, since
 * each uses what the one before has set. Timers are actions on nodes, so stopping a node's actions
 * also cancels the steps waiting on it.
 */
#include "shared/ExamFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"
#include "shared/ToolTray.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

// ---------------------------------------------------------------- set-up

void ExamFrame::openExam(frame::SceneBase* scene, const ExamLinks& links) {
  // Timed on the parameter, because scene_ is only set by beginExam below.
  after(scene, 1, &ExamFrame::showAd);
  audio().playEffect("sounds/this patient is in lot of trouble.wav");
  beginExam(scene, links);
}

void ExamFrame::beginExam(frame::SceneBase* scene, const ExamLinks& links) {
  scene_ = scene;
  // Only the address is kept, so the links must outlive this frame.
  links_ = &links;
  scene_->screenSize = Director::instance().getWinSize();
}

void ExamFrame::startFrame() {
  bar.build(scene_);
  barCover = bar.cover;
  progressBar = bar.bar;
  if (eyesClosed)
    eyesClosed->runAction(repeatForever(sequence({delayTime(5), fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f)})));
  if (targetRingA) frame::spinRings(targetRingA, targetRingB);
  showFinishReady(false);
  frame::toolPulse(thermometer, 0.8f, 1);
  if (heartPicture) heartPicture->runAction(frame::pulseForever(0.7f, 0.2f));
  // The trace glides right for 1 s, then the zero-second move puts it back at the start for the
  // next sweep.
  if (ecgTrace)
    ecgTrace->runAction(repeatForever(
        sequence({moveTo(1, scene_->at(0.689064, 0.105209)), moveTo(0, scene_->at(0.337501, 0.10625))})));

  using Tool = frame::DragTool;
  // The tools copy the sprite pointers but keep the addresses of the step flags. The sprites must
  // therefore be built before this point, while later flag changes are seen at once. A tool whose
  // instrument is null simply refuses every grab.
  stethoTool = {trayTool2, stethoscope, stethoTip, scene_->at(0.4, 0.260417), &stethoStep};
  leadsTool = {trayTool3, ecgLeads, ecgLeadsTip, scene_->at(0.615625, 0.215625), &ecgStep,
               Tool::Ready::opaqueAtHome, /*grabNeedsFinger*/ false};
  // The drip's tray picture is the instrument itself; let go, it glides to a point
  // below its tray place.
  dripTool = {trayTool4, trayTool4, nullptr, scene_->at(0.795313, 0.101251), &dripStep, Tool::Ready::opaque,
              /*grabNeedsFinger*/ false, true, Tool::Success::boxesMeet, Tool::Return::glideHome};
  maskTool = {trayTool5, oxygenMask, maskTip, scene_->at(0.91875, 0.178125), &maskStep, Tool::Ready::opaqueAtHome,
              /*grabNeedsFinger*/ false};
  thermoTool = {nullptr, thermometer, nullptr, scene_->at(0.103125, 0.140625), &thermoStep, Tool::Ready::visible,
                true, true, Tool::Success::boxesMeet, Tool::Return::glideHome};
  // The empty home is never read, since Return::stays leaves the machine where it is let go.
  xrayTool = {nullptr, xrayMachine, xrayProbe, {}, &xrayStep, Tool::Ready::visible, true, true,
              Tool::Success::tipOnTarget, Tool::Return::stays};
  // The row serves as the neighbours in touch tests, so that enlarged touch areas do not overlap.
  // It is appended to, so this must run once per frame object.
  for (const Node* n : {trayTool2, trayTool3, trayTool4, trayTool5, thermometer})
    if (n) trayRow.push_back(n);
}

void ExamFrame::readyExam() {
  // The scope is not built here but on the first drag of the x-ray machine.
  scopePending = true;
  completionBurst = frame::taskCompletionParticle(scene_, 0.75f);
  scene_->setKeypadEnabled(true);
  scene_->setTouchEnabled(true);
  callFace();
}

// ---------------------------------------------------------------- conventions

void ExamFrame::runLater(Node* on, float seconds, std::function<void()> fn) {
  on->runAction(sequence({delayTime(seconds), callFunc(std::move(fn))}));
}

void ExamFrame::showOnlyFace(Sprite* face) {
  // All four faces are dereferenced, so each must exist; a sprite outside the four would hide them
  // all.
  for (Sprite* f : {faceNeutral, faceNeutral2, faceSmile, facePain}) f->setVisible(f == face);
}

void ExamFrame::calmFace() {
  scene_->background->stopAllActions();  // the face cycle lives there alone
  showOnlyFace(faceNeutral);
}

void ExamFrame::painFace() {
  // Swaps with faceNeutral only. That is why trayPick, takeAnywhere and grabThermometer run
  // calmFace first, which clears the other two resting faces.
  facePain->setVisible(true);
  faceNeutral->setVisible(false);
}

void ExamFrame::releaseFace() {
  facePain->setVisible(false);
  faceNeutral->setVisible(true);
}

bool ExamFrame::trayPick(Sprite* trayPicture, Vec2 p) {
  // Full opacity marks a tool on offer: a greyed-out one at 100 and a taken one at 0 both fail
  // here.
  if (!trayPicture || trayPicture->getOpacity() != 255 || !touch::hit(trayPicture, p, trayRow)) return false;
  audio().playEffect("sounds/btn_click.wav");
  calmFace();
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

bool ExamFrame::take(frame::DragTool& tool, Vec2 p) {
  if (!tool.grab(p)) return false;
  painFace();
  return true;
}

bool ExamFrame::pickAndTake(frame::DragTool& tool, Vec2 p, std::initializer_list<Node*> alsoShown) {
  bool picked = false;
  // The instrument becomes opaque before the grab, because Ready::opaqueAtHome refuses anything
  // below 255. One touch can thus both pick and take. The result is true after a pick even if the
  // grab is then refused, for example because the step is closed.
  if (trayPick(tool.trayPicture, p)) {
    tool.instrument->setOpacity(255);
    for (Node* n : alsoShown) n->setOpacity(255);
    picked = true;
  }
  return take(tool, p) || picked;
}

bool ExamFrame::takeAnywhere(frame::DragTool& tool) {
  // The empty point works only for tools with grabNeedsFinger off, such as dripTool.
  if (!tool.grab({})) return false;
  showRings(true);
  calmFace();
  frame::trayStill(tool.instrument);
  // Must follow calmFace, which would hide the pain face again.
  painFace();
  return true;
}

bool ExamFrame::reachesRing(frame::DragTool& tool, Vec2 p) {
  // On success the step flag is lowered below, so the later release does not send the instrument
  // back and it stays where the caller puts it. Further moves return notHeld, although the finger
  // is still down.
  if (tool.drag(p, targetRingA) != frame::DragTool::Drag::placed) return false;
  showRings(false);
  *tool.step = false;
  return true;
}

void ExamFrame::showRings(bool visible) { frame::showRings(targetRingA, targetRingB, visible); }
void ExamFrame::moveRings(Vec2 p) { frame::moveRings(targetRingA, targetRingB, p); }
Vec2 ExamFrame::ringCentre() const { return targetRingA->getPosition(); }
void ExamFrame::barSlideIn() { bar.slideIn(); }
void ExamFrame::barSlideOut() { bar.slideOut(); }
void ExamFrame::fill(float seconds) { bar.fill(seconds); }
void ExamFrame::burstAt(Vec2 p) { frame::burstAt(completionBurst, p); }

void ExamFrame::openStep(const StepOpening& step) {
  if (step.barOut) barSlideOut();
  callFace();
  // The burst comes before the rings move, so by default it marks the target just finished and not
  // the next one. ringCentre is evaluated even when a burst point is given, so targetRingA must
  // exist.
  burstAt(step.burstAt.value_or(ringCentre()));
  audio().playEffect(step.voice);
  // Opacity 100 takes the finished tool out of reach of trayPick, and 255 on the offered one lets
  // it be picked.
  if (step.greyOut) step.greyOut->setOpacity(100);
  step.offer->setOpacity(255);
  if (step.pulse) frame::trayPulse(step.offer);
  if (step.ringsTo) moveRings(*step.ringsTo);
  *step.flag = true;
}

void ExamFrame::monitorOff() {
  heartPicture->setVisible(false);
  ecgMonitor->setVisible(false);
}

// ---------------------------------------------------------------- face cycle

void ExamFrame::callFace() {
  // Five equally wide slots: 0.45 gives 2.25, so case 2, the smile, and a 6 s wait. Slots 0 and 3
  // leave the face as it is for 3 s.
  int r = static_cast<int>(random01() * 5);
  float next = 3;
  switch (r) {
    case 1: faceExpressions2(); next = 6; break;
    case 2: faceExpressions3(); next = 6; break;
    case 4: faceExpressions5(); next = 8; break;
    default: break;
  }
  // The cycle keeps itself going through this timer on the background; calmFace breaks it and
  // openStep starts it again.
  after(scene_->background, next, &ExamFrame::callFace);
}

void ExamFrame::faceExpressions1() { showOnlyFace(faceNeutral2); }

void ExamFrame::faceExpressions2() {
  faceExpressions1();
  // At 4.3 s the neutral face returns before the cycle's next turn at 6 s.
  after(patientBody, 4.3f, &ExamFrame::faceExpressions4);
}

void ExamFrame::faceExpressions3() {
  showOnlyFace(faceSmile);
  after(patientBody, 4.3f, &ExamFrame::faceExpressions4);
}

void ExamFrame::faceExpressions4() { showOnlyFace(faceNeutral); }

void ExamFrame::faceExpressions5() {
  faceExpressions4();
  // Only the height changes: 3 % taller over one second, then back over the next.
  faceNeutral->runAction(sequence({scaleTo(1, 1, 1.03f), scaleTo(1, 1, 1)}));
  after(patientBody, 4, &ExamFrame::faceExpressions1);
}

// ---------------------------------------------------------------- shared steps

void ExamFrame::showAd() { frame::showAd("mid"); }

// Opens the x-ray step at the end of the steam: the machine comes down.
void ExamFrame::xray() {
  xrayStep = true;
  barSlideOut();
  oxygenMask->runAction(moveTo(1, {1111, oxygenMask->getPositionY()}));
  xrayMachine->runAction(moveTo(1, scene_->at(0.910937, 0.44375)));
}

// Opens the finishing button 2.4 s after the finding: the machine leaves.
void ExamFrame::xrayDone() {
  xrayMachine->runAction(moveTo(1, {1111, xrayMachine->getPositionY()}));
  // When this flag is set the machine vanishes at once, and the move above is not seen.
  if (xrayLeavesHidden) xrayMachine->setVisible(false);
  // Found by tag because the scope may never have been created; then there is nothing to hide.
  if (Node* scope = scene_->getChildByTag(kScopeTag)) scope->setVisible(false);
  finishEnabled = true;
  xrayStep = false;
  audio().playEffect("sounds/switch on the light.wav");
  hintHand->setPosition(scene_->at(0.740625, 0.883333));
  hintHand->setVisible(true);
  showFinishReady(true);
}

// The finishing button looks faded and grey until it works, so that it does not invite
// a tap during the examination.
void ExamFrame::showFinishReady(bool ready) {
  if (!finishButton) return;
  // Opacity and tint are only the look; whether a tap works is decided by finishEnabled in
  // tapFinish.
  finishButton->setOpacity(ready ? 255 : 110);
  const uint8_t c = ready ? 255 : 190;
  finishButton->setColor(c, c, c);
}

// Ends the examination 2 s after the finishing tap: the scene pops.
void ExamFrame::showNext() {
  // A finger may still hold the x-ray machine (its grab is not gated in every scene).
  stopLoops();
  frame::popSelf(scene_);
}

// ---------------------------------------------------------------- thermometer reading

// Opens the reading 0.7 s after the thermometer lands: the first panel slides in.
void ExamFrame::drip() {
  // Starts exactly one window width right of its resting place (1.849258 against 0.849258), so it
  // slides in from outside the window.
  readingPanel->setPosition(scene_->at(1.849258, 0.519919));
  readingPanel->setVisible(true);
  // The panels change 0.8, 1.3 and 1.8 s after the start. The whole chain runs on readingPanel,
  // even after temp1Fun hides it, so stopping that node's actions would cut off the rest of the
  // reading.
  readingPanel->runAction(sequence({moveTo(0.3f, scene_->at(0.849258, 0.519919)), delayTime(0.5f),
                                    callFunc([this] { temp1Fun(); }), delayTime(0.5f),
                                    callFunc([this] { temp2Fun(); }), delayTime(0.5f),
                                    callFunc([this] { temp3Fun(); })}));
}

// Opens the reading's second panel.
void ExamFrame::temp1Fun() {
  audio().playEffect("sounds/fever thermometer.wav");
  readingPanel->setVisible(false);
  readingPanel2->setVisible(true);
}

// Opens the reading's third panel.
void ExamFrame::temp2Fun() {
  // Placed where the first panel came to rest, so the reading seems to change on the spot.
  readingPanel3->setPosition(scene_->at(0.849258, 0.519919));
  readingPanel2->setVisible(false);
  readingPanel3->setVisible(true);
}

// Ends the reading and opens the next step (flagStetho) 2 s later.
void ExamFrame::temp3Fun() {
  // Stops all effects, the voice from temp1Fun included, and so has to come before the new sound.
  audio().stopAllEffects();
  audio().playEffect("sounds/ToolsComingGoing.mp3");
  // The panel is gone after 1.5 s, half a second before flagStetho runs.
  readingPanel3->runAction(sequence({delayTime(1), moveTo(0.5f, scene_->at(1.949258, 0.519919))}));
  after(scene_->background, 2, &ExamFrame::flagStetho);
}

// ---------------------------------------------------------------- touch-down

bool ExamFrame::grabXray(Vec2 p) {
  if (!xrayTool.grab(p)) return false;
  // A second touch on the machine must not leave the first loop playing for ever.
  frame::stopLoop(xraySoundId);
  // The id is kept so that the finding, the release or leaving the scene can end the loop.
  xraySoundId = audio().playEffect("sounds/xraysound.wav", true);
  return true;
}

bool ExamFrame::tapFinish(Vec2 p) {
  if (!finishEnabled || !touch::hit(finishButton, p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  // Cleared at once, so a second tap during the 2 s wait cannot schedule showNext again.
  finishEnabled = false;
  hintHand->setVisible(false);
  // All done: whichever resting face the cycle shows now reads relieved.
  for (Sprite* face : {faceNeutral, faceNeutral2, faceSmile}) face->setTexture("checkupscene/character/relieved.png");
  finishButton->runAction(moveTo(1, scene_->at(0.784375, 0.823958)));
  // The zero-second fade shows the overlay in one step after 1 s, halfway through the wait for
  // showNext.
  finishOverlay->runAction(sequence({delayTime(1), fadeIn(0)}));
  after(patientBody, 2, &ExamFrame::showNext);
  return true;
}

bool ExamFrame::grabThermometer(Vec2 p) {
  if (!grabFromTray(thermoTool, p)) return false;
  calmFace();
  painFace();
  showRings(true);
  // thermoTool leaves grabStops off, as that would set scale 1. The pulse or a trip home is
  // stopped here instead, and the scale set to 0.8.
  thermometer->stopAllActions();
  thermometer->setScale(0.8f);
  return true;
}

bool ExamFrame::grabFromTray(frame::DragTool& tool, Vec2 p) {
  return tool.grab(p, trayRow);
}

// ---------------------------------------------------------------- touch-move

// The finding counts once the marker shows in the scope's window, the machine's screen
// the child looks through (as well as under the probe).
bool ExamFrame::findingInWindow() const {
  Node* marker = links_->finding();
  if (!marker || !links_->scopeWindow) return false;
  Node* parent = marker->getParent();
  // The marker's position is in its parent's space, while the window is compared in world space.
  // Without a parent the position is used as it is.
  Vec2 at = parent ? parent->convertToWorldSpace(marker->getPosition()) : marker->getPosition();
  return links_->scopeWindow().containsPoint(at);
}

void ExamFrame::xrayFindingSound() { frame::stopLoop(xraySoundId); }

void ExamFrame::dragXray(Vec2 p) {
  // Once the finding lowers xrayStep, later moves end here. They therefore never reach the
  // stopAllActions below, which would cancel xrayDone when the machine itself carries the timer.
  if (!xrayTool.held() || !xrayStep) return;
  if (scopePending) {
    // Cleared before the attempt, so the scope is requested only once, even if newScope returns
    // null.
    scopePending = false;
    if ((scopeLayer = links_->newScope())) scene_->addChild(scopeLayer, 2, kScopeTag);
  }
  xrayLabel->setVisible(false);
  xrayMachine->stopAllActions();  // taken while still coming down: it follows the finger at once
  using Drag = frame::DragTool::Drag;
  Drag reached = xrayTool.drag(p, links_->finding());
  // The window follows the finger before findingInWindow looks, so the test uses this move's place
  // and not the last one's.
  links_->moveScopeWindow(p);
  // Only a held tool that missed the probe test gets this second chance; notHeld stays notHeld.
  if (reached == Drag::moved && findingInWindow()) reached = Drag::placed;
  if (reached != Drag::placed) return;
  xrayStep = false;
  xrayFindingSound();
  auto pulse = [] { return sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1)}); };
  xrayMachine->runAction(pulse());
  if (Node* patient = links_->scopePatient()) patient->runAction(pulse());
  // The timer node waits 0.2 + 0.2 + 2 = 2.4 s before xrayDone; the machine stands in when the
  // scene offers no node.
  Node* timer = links_->scopeTimer();
  if (!timer) timer = xrayMachine;
  timer->runAction(sequence({scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1), delayTime(2),
                             callFunc([this] { xrayDone(); })}));
}

bool ExamFrame::dragDrip(Vec2 p, Node* timer) {
  if (!reachesRing(dripTool, p)) return false;
  // Snaps to a fixed place, whatever point of the ring the finger reached.
  trayTool4->setPosition(scene_->at(0.655729, 0.154817));
  bandage->setVisible(true);
  after(timer, 2, &ExamFrame::flagOxygen);
  return true;
}

bool ExamFrame::dragMask(Vec2 p) {
  if (!reachesRing(maskTool, p)) return false;
  oxygenMask->setPosition(scene_->at(0.436458, 0.485417));
  eyesClosed->stopAllActions();  // the eyes stay shut under the mask
  eyesClosed->setOpacity(255);
  barSlideIn();
  fill(4.5f);
  // The steam takes 0.5 + 1 + 2 + 1 = 4.5 s, the same as the bar's fill, so the x-ray step opens
  // as the bar is full.
  steam->runAction(sequence({delayTime(0.5f), fadeIn(1), delayTime(2), fadeOut(1), callFunc([this] { xray(); })}));
  oxygenGauge->setVisible(true);
  oxygenGauge->runAction(rotateTo(2, -280));
  // The rings are hidden by now but keep their position, so it can still be used.
  burstAt(ringCentre());
  return true;
}

bool ExamFrame::dragThermometer(Vec2 p) {
  if (!reachesRing(thermoTool, p)) return false;
  thermometer->runAction(moveTo(0.2f, scene_->at(0.416667, 0.415039)));
  // The landing takes 0.2 s, which leaves half a second of rest before the reading slides in.
  after(thermometer, 0.7f, &ExamFrame::drip);
  return true;
}

bool ExamFrame::dragStethoscope(Vec2 p, float fillSeconds, Node* timer, unsigned& beatLoop) {
  if (!reachesRing(stethoTool, p)) return false;
  heartPicture->setVisible(true);
  // Stays 4 s, moves for 0.5 s and then vanishes, just as flagEcg falls due at 4.5 s.
  stethoscope->runAction(sequence({delayTime(4), moveTo(0.5f, scene_->at(0.511719, 0.306641)), fadeOut(0)}));
  // This leaves the picture visible but transparent, which is why heartOverMonitor has to restore
  // its opacity.
  heartPicture->runAction(sequence({delayTime(4), fadeOut(0)}));
  barSlideIn();
  fill(fillSeconds);
  after(timer, 4.5f, &ExamFrame::flagEcg);
  // The loop's id goes to the caller's variable, and the caller has to stop it: stopLoops here
  // ends only the x-ray sound.
  beatLoop = audio().playEffect("sounds/heart beat.wav", true);
  return true;
}

bool ExamFrame::dragLeads(Vec2 p, Node* timer, unsigned& ecgLoop) {
  if (!reachesRing(leadsTool, p)) return false;
  ecgMonitor->setVisible(true);
  ecgLoop = audio().playEffect("sounds/ecg.wav", true);
  barSlideIn();
  fill(5);
  // Equal to the fill time, so showHeart comes when the bar is full.
  after(timer, 5, &ExamFrame::showHeart);
  return true;
}

void ExamFrame::heartOverMonitor(unsigned& beatLoop) {
  beatLoop = audio().playEffect("sounds/heart beat.wav", true);
  barSlideOut();
  // Needed besides setVisible, because dragStethoscope faded the picture to 0.
  heartPicture->setOpacity(255);
  heartPicture->setVisible(true);
  scene_->reorderChild(heartPicture, 1);
  heartPicture->setPosition(scene_->at(0.479688, 0.855209));
  ecgTrace->setVisible(false);
  ecgScreen->setVisible(false);
  // The leads stay for 2 s more, then go back to their tool's home place and disappear there.
  ecgLeads->runAction(sequence({delayTime(2), moveTo(0.5f, scene_->at(0.615625, 0.215625)), fadeOut(0)}));
}

// ---------------------------------------------------------------- touch-up

void ExamFrame::releaseXray() {
  // Stops the sound only when the machine was really held; the machine itself stays where it was
  // let go.
  if (xrayTool.release()) frame::stopLoop(xraySoundId);
}

void ExamFrame::stopLoops() { frame::stopLoop(xraySoundId); }

void ExamFrame::leaveForMap() {
  // Looped sounds are ended before the change of scene, so the x-ray sound does not play on over
  // the map.
  stopLoops();
  frame::leaveTo(links_->mapScene(), frame::fade0());
}
