/*
 * Closes a cut with four stitches, one after another, and then unrolls a bandage over them. A
 * two-second wait arms the first stitch; each needle drop on the target plays a pull that ends in
 * cutPosition, which counts the stitch, moves the target and arms the next one. The fourth count
 * puts the needle away and hands over to the bandage, whose drop leads to showNext and the done
 * button. The armed and active flags carry the state between the drags and the timed actions.
 */
#include "scenes/StichingScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "scenes/BodyCutScene.h"
#include "scenes/Cases.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"
#include "shared/ToolTray.h"
#include "shared/TreatmentFrame.h"

using namespace engine;
// Fractions of the window are written in single precision, as in the layout table.

// Stitches done, 0..4.
static int cutcounter = 0;

Scene* StichingScene::scene() { return frame::createScene<StichingScene>("StichingScene"); }

StichingScene::~StichingScene() = default;

// The count belongs to the file, not to a layer, so it keeps its last value after the scene is
// gone, until the next init sets it to 0.
int StichingScene::stitchesDone() { return cutcounter; }

// k must be 1 to 4: the flag of stitch k sits at index k - 1.
bool* StichingScene::stitchArmed(int k) {
  bool* flags[4] = {&stitchArmed1, &stitchArmed2, &stitchArmed3, &stitchArmed4};
  return flags[k - 1];
}

// Stitch picture k, with 0 standing for the open cut.
Sprite* StichingScene::stitchPicture(int k) {
  Sprite* pictures[5] = {wound, stitchStage1, stitchStage2, stitchStage3, stitchStage4};
  return pictures[k];
}

bool StichingScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  cutcounter = 0;
  buildLayout();
  // The patient sleeps and beams in their own face; the beaming one stays on top.
  happyFace->setTexture(cases::currentCase().theatreBeaming);
  if (BodyCutScene::layPatientFace(background)) background->reorderChild(happyFace, 1);
  needle->runAction(sequence({delayTime(2), callFunc([this] { playSound1(); })}));
  needleReturns = false;
  taskCompletionParticle();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void StichingScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

void StichingScene::playSound1() {
  audio().playEffect("sounds/time to stitch the scar precisly.wav");
  needleActive = true;
  stitchArmed1 = true;
  frame::toolPulse(needle, 0.8f, 1);
}

// ---------------------------------------------------------------- input

void StichingScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  if (doneButton->isVisible() && touch::hit(doneButton, p)) {
    if (!leave()) return;  // a second tap must not pop the dialogue as well
    audio().stopBackgroundMusic();
    frame::popSelf(this);
    return;
  }
  if (needleTool.grab(p)) needleReturns = true;
  if (bandageTool.grab(p)) stitchTarget->setVisible(true);
}

void StichingScene::onTouchesMoved(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  moveBandage(p);
  moveNeedle(p);
}

void StichingScene::moveBandage(Vec2 p) {
  if (bandageTool.drag(p, stitchTarget) != frame::DragTool::Drag::placed) return;
  bandageRoll->setPosition(at(0.46875f, 0.767578f));
  bandageRoll->runAction(moveTo(2, at(0.46875f, 0.407227f)));
  bandageStrip->runAction(scaleTo(2, 1.0f, 1.0f));  // unrolls downwards from its top edge
  bandageActive = false;
  stitchTarget->setVisible(false);
  // The two seconds match the roll's move and the strip's scaling, so showNext runs once the
  // bandage is fully unrolled.
  needle->runAction(sequence({delayTime(2), callFunc([this] { showNext(); })}));
}

void StichingScene::moveNeedle(Vec2 p) {
  int k = 0;
  // The highest armed stitch wins; with none armed k stays 0 and the drag gets no target. Past the
  // placed check k has to be at least 1, because the lookups below index from it.
  for (int i = 1; i <= 4; ++i)
    if (*stitchArmed(i)) k = i;
  if (needleTool.drag(p, k ? stitchTarget : nullptr) != frame::DragTool::Drag::placed) return;

  needleReturns = false;
  *stitchArmed(k) = false;
  // The pull: the needle draws the thread through and comes back a little.
  Vec2 from = needle->getPosition();
  // Both stops are measured from the drop point: dropped at x 400, the needle goes to 250 and then
  // to 450.
  needle->runAction(sequence({moveTo(0.5f, {from.x - 150, from.y}), moveTo(0.5f, {from.x + 50, from.y})}));
  needle->runAction(sequence({rotateTo(0.5f, 30), rotateTo(0.5f, 0)}));
  // The pictures swap at once when the one-second pull ends: stitch 1 replaces the open cut,
  // stitch 4 replaces picture 3.
  stitchPicture(k - 1)->runAction(sequence({delayTime(1), fadeOut(0)}));
  stitchPicture(k)->runAction(sequence({delayTime(1), fadeIn(0)}));
  audio().playEffect("sounds/stitch.wav");
  needle->runAction(sequence({delayTime(1), callFunc([this] { cutPosition(); })}));
  // Stays false during the pull, until cutPosition runs a second later.
  needleActive = false;
}

void StichingScene::onTouchesEnded(const Touches&) {
  bandageTool.release();
  needleTool.release();
}

// ---------------------------------------------------------------- steps

void StichingScene::cutPosition() {
  ++cutcounter;
  needleActive = true;
  // Must come before the switch, which moves the target: the burst marks the stitch just made.
  burstAt(stitchTarget->getPosition());
  switch (cutcounter) {
    case 1:
      stitchArmed2 = true;
      stitchTarget->setPosition(at(0.488802f, 0.633647f));
      break;
    case 2:
      stitchArmed3 = true;
      stitchTarget->setPosition(at(0.488802f, 0.54948f));
      break;
    case 3:
      stitchArmed4 = true;
      stitchTarget->setPosition(at(0.488802f, 0.447188f));
      break;
    case 4:
      needleActive = false;
      needle->runAction(moveTo(1, at(0.40125f, 0.18698f)));
      needle->setOpacity(100);
      stitchTarget->setVisible(false);
      // The hidden target now waits at the bandage's place; grabbing the roll shows it again.
      stitchTarget->setPosition(at(0.488802f, 0.734897f));
      bandageActive = true;
      bandageRoll->setOpacity(255);
      frame::toolPulse(bandageRoll, 0.8f, 1);
      audio().playEffect("sounds/i shall put on some bandage.wav");
      break;
    default:
      break;
  }
}

void StichingScene::setnidle() {
  needleActive = true;
  needleReturns = true;
}

void StichingScene::showNext() {
  audio().playEffect("sounds/aha everything is perfect now.wav");
  // The strip's position is its top edge, so the burst is lowered onto the unrolled part.
  burstAt(bandageStrip->getPosition() - Vec2(0, 250));
  bandageRoll->setOpacity(150);
  bandageRoll->runAction(moveTo(0.5f, at(0.771042f, 0.147917f)));
  doneButton->setVisible(true);
  frame::pointAt(nextHand, doneButton->getPosition());
  happyFace->runAction(fadeIn(0.5f));
}

// ---------------------------------------------------------------- Back key

void StichingScene::onKeyBack() {
  // Asked before the next scene is built, so a refused press builds nothing.
  if (!leave()) return;
  const cases::SceneFactory surgery = cases::currentCase().surgery;
  if (!surgery) log("StichingScene: selectedPart %d, back to the heart", SelectionScene::selectedPart);
  frame::replaceWith(surgery ? surgery() : HeartOperationScene::scene(), frame::crossFade1());
}
