/*
 * Runs the incision as a chain of four tool steps, cotton, cutter and two retractors, and then
 * replaces itself with the organ scene. Each step has an active flag that its drag tool reads
 * through a pointer, so the touch handlers can offer every touch to all four tools. A flag method
 * or playSound2 opens a step; the matching move handler finishes it, clears the flag and schedules
 * the next opening 1 s later. Back and the final hand-over both pass through leave(), so only one
 * of them changes the scene.
 */
#include "scenes/BodyCutScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "scenes/Cases.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

// Effect id of the looping cotton rub, so release, completion and Back can stop it.
static unsigned cottonsound = 0;

Scene* BodyCutScene::scene() { return frame::createScene<BodyCutScene>("BodyCutScene"); }

BodyCutScene::~BodyCutScene() = default;

// screenSize must be set before buildLayout, which places by fractions of it, and the layout must
// exist before the face is laid on its background. The cotton step opens 1.5 s after this: 0.5 s
// here and 1 s in playSound1.
bool BodyCutScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  buildLayout();
  layPatientFace(background);
  taskCompletionParticle();
  runAction(sequence({delayTime(0.5f), callFunc([this] { playSound1(); })}));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  schedule(&BodyCutScene::cueTheTray, 0.1f);
  return true;
}

// The position is in the background's own coordinates, because the face becomes its child. A case
// without a theatreFace gets null and keeps the face drawn in the background.
Sprite* BodyCutScene::layPatientFace(Sprite* background) {
  const char* picture = cases::currentCase().theatreFace;
  if (!picture) return nullptr;
  Sprite* face = Sprite::create(picture);
  face->setPosition(Vec2(320, 870));
  background->addChild(face);
  return face;
}

// Polled every 0.1 s. Both tests are needed: the cotton picture has full opacity from the start,
// before its step opens. With no match the hand is just hidden.
void BodyCutScene::cueTheTray(float) {
  Sprite* offered = nullptr;
  const std::pair<Sprite*, bool> steps[] = {
      {trayTool1, cottonActive}, {trayTool2, cutterActive}, {trayTool3, snacher1Active}, {trayTool4, snacher2Active}};
  for (const auto& [picture, open] : steps)
    if (open && picture->getOpacity() == 255) offered = picture;
  // Without this return the hand would be stopped and pointed afresh on every tick.
  if (offered == cuedTray) return;
  cuedTray = offered;
  trayHand->stopAllActions();
  trayHand->setVisible(false);
  // From the right where the picture stands at the left edge.
  if (offered) frame::pointAt(trayHand, offered->getPosition(), offered->getPositionX() < 0.25f * screenSize.width);
}

void BodyCutScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

void BodyCutScene::playSound1() {
  audio().playEffect("sounds/time to do the operation.wav");
  runAction(sequence({delayTime(1), callFunc([this] { playSound2(); })}));
}

void BodyCutScene::playSound2() {
  cottonActive = true;
  frame::trayPulse(trayTool1, 0.8f, 1);
  audio().playEffect("sounds/let me apply the cotton.wav");
}

// Raising the picture from 100 to 255 does more than light it up: cueTheTray points only at a
// picture with full opacity whose step is open.
void BodyCutScene::flagCutter() {
  burstAt(at(0.5, 0.5) + Vec2(0, 60));
  audio().playEffect("sounds/aww need to make a scar with the blade.wav");
  trayTool2->setOpacity(255);
  cutterActive = true;
  trayTool1->setOpacity(100);
  showRings(false);
  frame::trayPulse(trayTool2, 0.8f, 1);
}

void BodyCutScene::flagSnacher1() {
  burstAt(at(0.5, 0.5) + Vec2(0, 60));
  trayTool3->setOpacity(255);
  snacher1Active = true;
  trayTool2->setOpacity(100);
  frame::trayPulse(trayTool3, 0.8f, 1);
}

void BodyCutScene::flagSnacher2() {
  trayTool4->setOpacity(255);
  snacher2Active = true;
  trayTool3->setOpacity(0);  // its retractor stays in the wound
  frame::trayPulse(trayTool4, 0.8f, 1);
}

// The closing zoom takes 2 s, and Back may be pressed meanwhile. leave() then fails here and the
// map stays the destination.
void BodyCutScene::nextScene() {
  if (!leave()) return;
  const cases::SceneFactory surgery = cases::currentCase().surgery;
  if (!surgery) log("BodyCutScene: selectedPart %d, going on to the heart", SelectionScene::selectedPart);
  frame::replaceWith(surgery ? surgery() : HeartOperationScene::scene(), frame::crossFade1());
}

// ---------------------------------------------------------------- input

void BodyCutScene::onTouchesBegan(const Touches& touches) {
  // After Back the map takes over at the next frame; a touch in between must not start
  // the rub loop again in a scene that is going away.
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  // Each tool of the open step: the pick from the tray, then the grab (a tool lies on its
  // tray picture, so one touch usually does both).
  if (takeFromTray(cotton, p)) showRings(true);
  if (cotton.grab(p)) {
    frame::stopLoop(cottonsound);  // a second press never leaves a loop behind
    cottonsound = audio().playEffect("sounds/cotton rub.mp3", true);
  }
  if (takeFromTray(cutter, p)) {
    moveRings(at(0.4825, 0.760418));
    hintHand->setVisible(true);
  }
  cutter.grab(p);
  if (takeFromTray(retractor1, p)) ringsOverTheWound();
  retractor1.grab(p);
  // The rings are the drop target as well as the hint, as placeSnacher2 tests against targetRingA.
  // They must therefore move from the first retractor's place, 0.4225 of the width, to 0.5125.
  if (takeFromTray(retractor2, p)) {
    moveRings(at(0.5125, 0.590418));
    ringsOverTheWound();
  }
  retractor2.grab(p);
}

void BodyCutScene::ringsOverTheWound() {
  showRings(true);
  reorderChild(targetRingA, 1);
  reorderChild(targetRingB, 1);
}

void BodyCutScene::onTouchesMoved(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  rubCotton(p);
  drawCut(p);
  placeSnacher1(p);
  placeSnacher2(p);
}

// Each move with the tip on target adds 3 to the swab's opacity and 1 to the bar. Opacity 255
// takes 85 moves, so the bar stands at 85 and is then set to 100. The test for exactly 255 relies
// on the step dividing 255 evenly.
void BodyCutScene::rubCotton(Vec2 p) {
  using Drag = frame::DragTool::Drag;
  Drag d = cotton.drag(p, swabOverlay);
  if (d == Drag::notHeld) return;
  // Tag 1 means the bar is away. Clearing it makes the slide-in and the reset to 0 happen once per
  // rub, not on every move.
  if (barCover->getTag() == 1) {
    barCover->setTag(0);
    bar.slideIn();
    bar.setPercentage(0);
  }
  if (d == Drag::placed && swabOverlay->getOpacity() != 255) {
    swabOverlay->setOpacity(swabOverlay->getOpacity() + 3);
    bar.setPercentage(bar.percentage() + 1);
  }
  // This holds for any further move with the cotton in hand, so the step has to be closed and the
  // cotton sent back here, or flagCutter would be scheduled repeatedly.
  if (swabOverlay->getOpacity() == 255) {
    barCover->setTag(1);
    bar.slideOut();
    bar.setPercentage(100);
    frame::stopLoop(cottonsound);
    audio().stopAllEffects();
    cottonActive = false;
    cotton.sendBack();
    runAction(sequence({delayTime(1), callFunc([this] { flagCutter(); })}));
  }
}

// The line is anchored at its top, so scaling it makes it grow downwards. The target sinks 4
// points per step and the blade has to follow it: after 25 steps the scale is about 0.25 and the
// target is 100 points lower. About 100 steps finish the cut.
void BodyCutScene::drawCut(Vec2 p) {
  using Drag = frame::DragTool::Drag;
  Drag d = cutter.drag(p, cutTarget);
  if (d == Drag::notHeld) return;
  if (d == Drag::placed && cutLine->getScaleY() < 1) {
    cutLine->setScaleY(cutLine->getScaleY() + 0.01f);
    cutTarget->setPositionY(cutTarget->getPositionY() - 4);
  }
  if (cutLine->getScaleY() >= 1) {
    cutterActive = false;
    cutter.sendBack();
    openCut->setVisible(true);
    cutLine->setVisible(false);
    showRings(false);
    hintHand->setVisible(false);
    moveRings(at(0.4225, 0.610418));
    runAction(sequence({delayTime(1), callFunc([this] { flagSnacher1(); })}));
  }
}

// Unlike the cotton and the cutter, the retractor is not sent back. Its flag is cleared before the
// finger lifts, so the release leaves it in the wound.
void BodyCutScene::placeSnacher1(Vec2 p) {
  if (retractor1.drag(p, targetRingA) != frame::DragTool::Drag::placed) return;
  snacher1Active = false;
  burstAt(targetRingA->getPosition());
  snacher1->setPosition(at(0.253125, 0.591667));
  showRings(false);
  runAction(sequence({delayTime(1), callFunc([this] { flagSnacher2(); })}));
}

void BodyCutScene::placeSnacher2(Vec2 p) {
  if (retractor2.drag(p, targetRingA) != frame::DragTool::Drag::placed) return;
  snacher2Active = false;
  burstAt(targetRingA->getPosition());
  showRings(false);
  snacher2->setPosition(at(0.734375, 0.591667));
  // The wound opens and the scene zooms in.
  snacher1->runAction(moveBy(1, {-25, 0}));
  snacher2->runAction(moveBy(1, {25, 0}));
  openCut->runAction(scaleTo(1, 1.5f, 1.0f));
  // In the first second the retractors move apart and the cut widens; in the next the whole scene
  // doubles in size, and only then does nextScene run.
  runAction(sequence({delayTime(1), scaleTo(1, 2), callFunc([this] { nextScene(); })}));
}

void BodyCutScene::onTouchesEnded(const Touches&) {
  retractor2.release();
  retractor1.release();
  cutter.release();
  if (cotton.release()) frame::stopLoop(cottonsound);
}

// The rub loop has to be stopped by its id, or it would play on over the map.
void BodyCutScene::onKeyBack() {
  if (!leave()) return;
  frame::stopLoop(cottonsound);
  frame::leaveTo(SelectionScene::scene(), frame::fade0());
}
