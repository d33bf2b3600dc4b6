#include "scenes/HeartOperationScene.h"

#include <cstdio>
#include <vector>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"
#include "shared/TouchArea.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

// Counts the moves of the target rings (first instrument and scissors), then the bursts
// after each cream application.
static int targetcount = 0;
// Effect id of the heartbeat loop, stopped when the scene ends.
static unsigned heartbeatsounda = 0;

namespace {
// Pulse A: the tray picture whose step begins. Pulse B: the cream tube between applications.
void pulseA(Node* n) { frame::pulseKeepingReturn(n, 0.7f, 0.5f); }
void pulseB(Node* n) { frame::pulseKeepingReturn(n, 0.9f, 0.2f); }
}  // namespace

Scene* HeartOperationScene::scene() { return frame::createScene<HeartOperationScene>("HeartOperationScene"); }

HeartOperationScene::~HeartOperationScene() = default;

// Fractions in single precision, as in the layout table.
Vec2 HeartOperationScene::point(int k) const {
  static const float points[4][2] = {
      {0.0625f, 0.610418f}, {0.192188f, 0.640627f}, {0.751563f, 0.652085f}, {0.889063f, 0.618752f}};
  if (k < 1 || k > 4) k = 1;
  return at(points[k - 1][0], points[k - 1][1]);
}

bool HeartOperationScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(sequence({delayTime(1), callFunc([this] { showAd(); })}));
  targetcount = 0;
  frame::stopLoop(heartbeatsounda);
  heartbeatsounda = audio().playEffect("sounds/heart beat.wav", true);
  buildLayout();
  usedTool1Active = true;
  usedTool1Target1 = true;
  creamCount = 0;
  taskCompletionParticle();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void HeartOperationScene::showAd() { frame::showAd("last"); }

void HeartOperationScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

void HeartOperationScene::successBurst() { burstAt(targetRingA->getPosition()); }

void HeartOperationScene::afterSuccess() {
  runAction(sequence({delayTime(1), callFunc([this] { setTargetPosition(); })}));
}

bool* HeartOperationScene::tool1Target(int k) {
  bool* flags[4] = {&usedTool1Target1, &usedTool1Target2, &usedTool1Target3, &usedTool1Target4};
  return flags[k - 1];
}

bool* HeartOperationScene::scissorsTarget(int k) {
  bool* flags[4] = {&scissorsTarget1, &scissorsTarget2, &scissorsTarget3, &scissorsTarget4};
  return flags[k - 1];
}

int HeartOperationScene::armedOf(bool* (HeartOperationScene::*flag)(int)) {
  int k = 0;
  for (int i = 1; i <= 4; ++i)
    if (*(this->*flag)(i)) k = i;
  return k;
}

void HeartOperationScene::setTargetPosition() {
  ++targetcount;
  showRings(true);
  if (targetcount >= 1 && targetcount <= 3) {
    *tool1Target(targetcount + 1) = true;
    moveRings(point(targetcount + 1));
    pulseA(trayTool1);
  } else if (targetcount >= 4 && targetcount <= 7) {
    *scissorsTarget(targetcount - 3) = true;
    moveRings(point(targetcount - 3));
  }
}

engine::Animation* HeartOperationScene::Animation(const char* format) {
  std::vector<SpriteFrame> frames;
  for (int i = 1; i <= 2; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, format ? format : "", i);
    frames.push_back(SpriteFrameCache::instance().getSpriteFrame(name));
  }
  return engine::Animation::create(std::move(frames), 0.3f);
}

// ---------------------------------------------------------------- input

void HeartOperationScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);

  // 1. First instrument: its tray picture answers to every touch.
  if (takeFromTray(firstInstrument, p)) showRings(true);
  firstInstrument.grab(p);

  // 2. Scissors: taking them from the tray opens their step.
  if (takeFromTray(scissorsTool, p)) {
    scissorsActive = true;
    afterSuccess();  // the rings go to the first point
  }
  if (scissorsTool.grab(p)) audio().playEffect("sounds/btn_click.wav");

  // 3. Left tube, then 4. right tube: once taken, any touch picks a tube up.
  if (takeFromTray(leftTube, p)) {
    showRings(true);
    moveRings(at(0.132188f, 0.630418f));
  }
  leftTube.grab(p);
  if (takeFromTray(rightTube, p)) {
    showRings(true);
    moveRings(at(0.849063f, 0.630418f));
  }
  rightTube.grab(p);

  // 5. Cream: a tap on the tube, wherever it stands, starts the next application.
  if (creamReady && touch::hit(trayTool5, p)) {
    audio().playEffect("sounds/btn_click.wav");
    frame::trayStill(trayTool5);
    creamReady = false;
    switch (creamCount) {
      case 0:
        targetcount = 0;
        creamCount = 1;
        creamFunc();
        break;
      case 1:
        creamCount = 2;
        creamFunc2();
        break;
      case 2:
        creamCount = 3;
        creamFunc3();
        break;
      case 3:
        creamCount = 4;
        creamFunc4();
        break;
      default:
        break;
    }
  }
}

void HeartOperationScene::onTouchesMoved(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  moveTool1(p);
  moveScissors(p);
  moveTube1(p);
  moveTube2(p);
}

void HeartOperationScene::moveTool1(Vec2 p) {
  int k = armedOf(&HeartOperationScene::tool1Target);
  if (firstInstrument.drag(p, k ? targetRingA : nullptr) != frame::DragTool::Drag::placed) return;
  *tool1Target(k) = false;
  marks[k - 1]->setVisible(true);
  if (k < 4) {
    usedTool1->setOpacity(0);
    usedTool1->setPosition(firstInstrument.home);
    successBurst();
    afterSuccess();
    return;
  }
  usedTool1->setVisible(false);
  trayTool1->setVisible(false);
  usedTool1Active = false;
  showRings(false);
  trayTool2->setOpacity(255);
  pulseA(trayTool2);
  successBurst();
  audio().playEffect("sounds/need to cut the pair of scissors.wav");
}

void HeartOperationScene::moveScissors(Vec2 p) {
  int k = armedOf(&HeartOperationScene::scissorsTarget);
  if (scissorsTool.drag(p, k ? targetRingA : nullptr) != frame::DragTool::Drag::placed) return;
  audio().playEffect("sounds/cut.mp3");
  scissors->runAction(animate(Animation("s%d.png")));
  *scissorsTarget(k) = false;
  cuts[k - 1]->setVisible(true);
  successBurst();
  if (k == 2) {
    leftVessel->setVisible(false);
    leftVesselCut->setVisible(true);
  }
  if (k < 4) {
    afterSuccess();
    return;
  }
  rightVessel->setVisible(false);
  rightVesselCut->setVisible(true);
  showRings(false);
  scissors->runAction(sequence({delayTime(1), moveBy(0.5f, {-700, 0})}));
  scissorsActive = false;
  tube1Active = true;
  audio().playEffect("sounds/hmm time to insert a small tube.wav");
  pulseA(trayTool3);
}

void HeartOperationScene::moveTube1(Vec2 p) {
  if (insertTube(leftTube, stud1, trayTool4, "sounds/hmm time to insert a small tube.wav", p)) tube2Active = true;
}

void HeartOperationScene::moveTube2(Vec2 p) {
  if (insertTube(rightTube, stud2, trayTool5, "sounds/let me apply some empty septic cream.wav", p)) creamReady = true;
}

bool HeartOperationScene::insertTube(frame::DragTool& tube, Sprite* stud, Sprite* nextTray, const char* voice, Vec2 p) {
  if (tube.drag(p, targetRingA) != frame::DragTool::Drag::placed) return false;
  tube.instrument->setVisible(false);
  *tube.step = false;
  stud->setVisible(true);
  showRings(false);
  pulseA(nextTray);
  successBurst();
  audio().playEffect(voice);
  return true;
}

void HeartOperationScene::onTouchesEnded(const Touches&) {
  firstInstrument.release();
  scissorsTool.release();
  leftTube.release();
  rightTube.release();
}

// ---------------------------------------------------------------- cream

void HeartOperationScene::creamFunc() { applyCream(1); }
void HeartOperationScene::creamFunc2() { applyCream(2); }
void HeartOperationScene::creamFunc3() { applyCream(3); }
void HeartOperationScene::creamFunc4() { applyCream(4); }

void HeartOperationScene::applyCream(int n) {
  static const float spots[4][2] = {
      {-0.021563f, 0.64375f}, {0.097187f, 0.65f}, {0.6175f, 0.692708f}, {0.7425f, 0.65625f}};
  std::vector<FiniteActionPtr> tube{moveTo(1, at(spots[n - 1][0], spots[n - 1][1]))};
  if (n == 1) tube.push_back(moveBy(0.2f, {30, 0}));
  tube.push_back(rotateTo(1, 70));
  tube.push_back(rotateTo(1, 0));
  trayTool5->runAction(sequence(std::move(tube)));

  creams[n - 1]->runAction(sequence({delayTime(2), fadeIn(0.5f), delayTime(1), fadeOut(1)}));
  if (n < 4) {
    cuts[n - 1]->runAction(sequence({delayTime(3), fadeOut(1), callFunc([this] { creamAgain(); })}));
  } else {
    cuts[n - 1]->runAction(sequence({delayTime(3), fadeOut(1)}));
  }
  runAction(sequence({delayTime(3), callFunc([this] { showParticle(); })}));
  // The child sees the cure come: each cream brings the well, happy heart further in over
  // the sick one, and the last makes it whole before the scene moves on.
  healedHeart->runAction(sequence({delayTime(2), fadeTo(1, n < 4 ? 50 * n : 255)}));
  // The first cream already makes it feel better: the worried face gives way to the happy
  // one at once, whole, while the colour keeps coming.
  if (n == 1) {
    sadFace->runAction(sequence({delayTime(2), fadeOut(0.3f)}));
    happyFace->runAction(sequence({delayTime(2), fadeIn(0.3f)}));
  }
  if (n == 4) {
    // Whole again, the healed heart beats (never below its size, so the sick one stays
    // hidden under it) until the scene moves on.
    healedHeart->runAction(sequence({delayTime(3), callFunc([this] {
      healedHeart->runAction(
          repeatForever(sequence({scaleTo(0.15f, 1.06f), scaleTo(0.15f, 1), delayTime(0.4f)})));
    })}));
  }
  if (n == 4) runAction(sequence({delayTime(4), callFunc([this] { nextScene(); })}));
}

void HeartOperationScene::creamAgain() {
  creamReady = true;
  pulseB(trayTool5);
}

void HeartOperationScene::showParticle() {
  ++targetcount;
  if (targetcount < 1 || targetcount > 4) return;
  burstAt(point(targetcount));
}

// ---------------------------------------------------------------- exits

void HeartOperationScene::nextScene() {
  if (!leave()) return;
  frame::stopLoop(heartbeatsounda);
  frame::replaceWith(StichingScene::scene(), frame::crossFade1());
}

void HeartOperationScene::onKeyBack() {
  if (!leave()) return;
  // The heartbeat belongs to this scene; it must not follow the player back.
  frame::stopLoop(heartbeatsounda);
  frame::replaceWith(BodyCutScene::scene(), frame::crossFade1());
}
