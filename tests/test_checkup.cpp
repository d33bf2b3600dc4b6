// The heart patient's examination, played through the harness with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/CheckupScene.h"
#include "scenes/ExamLinks.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "shared/ExamFrameLayout.h"
#include "shared/SceneFrame.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Director;
using engine::Vec2;

namespace {

// The examination pushed over the title, as the dialogue pushes it.
struct ExamFixture {
  Harness h;
  CheckupScene* exam = nullptr;
  explicit ExamFixture(uint64_t seed = 1) : h(Harness::Config{{}, seed, ""}) { exam = play::pushChestExam(h); }
};

using play::frac;

// The examination's steps in order, as plain functions.
using StepFn = bool (*)(play::ChestExam&);
const StepFn kSteps[] = {
    [](play::ChestExam& e) { return e.cuff(); },   [](play::ChestExam& e) { return e.pump(); },
    [](play::ChestExam& e) { return e.stethoscope(); }, [](play::ChestExam& e) { return e.ecg(); },
    [](play::ChestExam& e) { return e.drip(); },   [](play::ChestExam& e) { return e.mask(); },
    [](play::ChestExam& e) { return e.xray(); },   [](play::ChestExam& e) { return e.finish(); }};
constexpr int kStepCount = 8;

// Plays the steps [from, to) and reports the first that did not complete.
bool playSteps(play::ChestExam& e, int from, int to);

using Member = engine::Sprite* CheckupScene::*;
using Flag = bool CheckupScene::*;

// The examination played up to `step`, whose flag `open` has come up, and the instrument
// `tool` taken from its tray picture `tray` (the finger still down on the tray).
struct Taken {
  ExamFixture f;
  play::ChestExam e{f.h};
  bool taken = false;
  CheckupScene* x = f.exam;
  engine::Sprite* tray;
  engine::Sprite* tool;
  Taken(int step, Flag open, Member trayMember, Member toolMember)
      : tray(x->*trayMember), tool(x->*toolMember) {
    if (!playSteps(e, 0, step) || !f.h.runUntil([&] { return x->*open; }, 15)) return;
    f.h.down(Harness::centre(tray));
    f.h.frames(1);
    taken = tool->getTag() == 1;
  }
};

// Plays the steps [from, to) and reports the first that did not complete.
bool playSteps(play::ChestExam& e, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (!kSteps[i](e)) {
      ADD_FAILURE() << "step " << i << " did not complete";
      return false;
    }
  }
  return true;
}

}  // namespace

// An instrument let go away from its target goes back, its tray picture returns 0.5 s
// later, the step stays open, and the examination can still be played to its end.
TEST(ChestExam, InstrumentLetGoAwayFromItsTargetGoesBackAndTheStepStaysOpen) {
  struct Case {
    const char* name;
    int step;         // index of the step in kSteps
    Member tray;      // the picture touched first
    Member tool;      // the instrument that goes back
    Flag open;
    bool moves;       // the finger moves away before it lifts (the cuff would go on)
    Vec2 home;
    bool staysVisible;
  };
  const Case cases[] = {
      {"cuff", 0, &CheckupScene::trayTool1, &CheckupScene::bpCuff, &CheckupScene::cuffStep, false,
       frac(0.192188, 0.217085), false},
      {"stethoscope", 2, &CheckupScene::trayTool2, &CheckupScene::stethoscope, &CheckupScene::stethoStep, true,
       frac(0.4, 0.260417), false},
      {"ecg leads", 3, &CheckupScene::trayTool3, &CheckupScene::ecgLeads, &CheckupScene::ecgStep, true,
       frac(0.615625, 0.215625), false},
      {"drip", 4, &CheckupScene::trayTool4, &CheckupScene::trayTool4, &CheckupScene::dripStep, true,
       frac(0.795313, 0.101251), true},
      {"mask", 5, &CheckupScene::trayTool5, &CheckupScene::oxygenMask, &CheckupScene::maskStep, true,
       frac(0.91875, 0.178125), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Taken t(c.step, c.open, c.tray, c.tool);
    auto& [f, e, taken, x, tray, tool] = t;
    ASSERT_TRUE(taken) << "not taken";
    const Vec2 away(90, 640);
    EXPECT_TRUE(x->facePain->isVisible());
    if (c.moves) {
      f.h.move(away);
      f.h.frames(1);
      EXPECT_EQ(tool->getPosition(), away);
    }
    f.h.up(away);
    f.h.frames(1);
    EXPECT_EQ(tool->getTag(), 0);
    EXPECT_FALSE(x->facePain->isVisible());
    EXPECT_TRUE(x->faceNeutral->isVisible());
    f.h.step(0.3);
    if (!c.staysVisible) {
      EXPECT_EQ(tray->getOpacity(), 0) << "back too early";
    }
    f.h.step(0.25);
    EXPECT_NEAR(tool->getPositionX(), c.home.x, 0.01f);
    EXPECT_NEAR(tool->getPositionY(), c.home.y, 0.01f);
    EXPECT_EQ(tray->getOpacity(), 255);
    EXPECT_EQ(tool->getOpacity(), c.staysVisible ? 255 : 0);
    if (c.tool == &CheckupScene::bpCuff) {
      EXPECT_EQ(x->bpBulb->getOpacity(), 0);
      EXPECT_EQ(x->bpNeedle->getOpacity(), 0);
    }
    EXPECT_TRUE(x->*c.open);
    // Picking again repeats the pick, and the examination goes on to its pop.
    ASSERT_TRUE(playSteps(e, c.step, kStepCount));
    EXPECT_TRUE(f.h.runUntil([&] { return f.h.scene<CheckupScene>() == nullptr; }, 3));
  }
}

// A touch on an instrument still gliding home after a release does not take it again:
// its pending hide would otherwise strike after the next tray pick, leaving neither the
// instrument nor its tray picture to take.
TEST(ChestExam, InstrumentOnItsWayHomeIsNotTakenAgainAndTheNextPickStays) {
  struct Case {
    const char* name;
    int step;
    Member tray, tool;
    Flag open;
  };
  const Case cases[] = {
      {"cuff", 0, &CheckupScene::trayTool1, &CheckupScene::bpCuff, &CheckupScene::cuffStep},
      {"stethoscope", 2, &CheckupScene::trayTool2, &CheckupScene::stethoscope, &CheckupScene::stethoStep},
      {"ecg leads", 3, &CheckupScene::trayTool3, &CheckupScene::ecgLeads, &CheckupScene::ecgStep},
      {"mask", 5, &CheckupScene::trayTool5, &CheckupScene::oxygenMask, &CheckupScene::maskStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Taken t(c.step, c.open, c.tray, c.tool);
    auto& [f, e, taken, x, tray, tool] = t;
    ASSERT_TRUE(taken) << "not taken";
    f.h.up(Harness::centre(tray));
    f.h.frames(1);
    f.h.step(0.15);
    // Still visible and under way: touched (on itself) and let go again.
    ASSERT_EQ(tool->getOpacity(), 255);
    f.h.down(Harness::centre(tool));
    f.h.frames(1);
    EXPECT_EQ(tool->getTag(), 0) << "taken on its way home";
    f.h.up(Harness::centre(tool));
    ASSERT_TRUE(f.h.runUntil([&] { return tray->getOpacity() == 255; }, 0.6));
    f.h.frames(2);
    // Picked again and held: nothing left over from before hides it.
    f.h.down(Harness::centre(tray));
    f.h.frames(1);
    EXPECT_EQ(tray->getOpacity(), 0);
    f.h.step(1);
    EXPECT_EQ(tool->getOpacity(), 255) << "the new pick was undone";
    f.h.up(Harness::centre(tray));
    ASSERT_TRUE(f.h.runUntil([&] { return tray->getOpacity() == 255; }, 0.6));
    // The step can still be played to the end of the examination.
    ASSERT_TRUE(playSteps(e, c.step, kStepCount));
  }
}

TEST(ChestExam, TrayPicturesOfLaterStepsAndTheEarlyCuffDoNothing) {
  ExamFixture f;
  CheckupScene* x = f.exam;
  f.h.audio().clear();
  for (engine::Sprite* t : {x->trayTool2, x->trayTool3, x->trayTool5}) f.h.tap(Harness::centre(t));
  EXPECT_EQ(x->trayTool2->getOpacity(), 100);
  EXPECT_EQ(x->trayTool3->getOpacity(), 100);
  EXPECT_EQ(x->trayTool5->getOpacity(), 100);
  EXPECT_EQ(x->stethoscope->getOpacity(), 0);
  EXPECT_EQ(x->ecgLeads->getOpacity(), 0);
  EXPECT_EQ(x->oxygenMask->getOpacity(), 0);
  EXPECT_EQ(f.h.audio().countOf("effect"), 0);

  // Before the voice asks for it the cuff set shows, but the cuff cannot be taken.
  const Vec2 cuffHome = x->bpCuff->getPosition();
  f.h.drag(Harness::centre(x->trayTool1), {500, 700}, 0.2);
  EXPECT_EQ(x->bpCuff->getOpacity(), 255);
  EXPECT_EQ(x->bpBulb->getOpacity(), 255);
  EXPECT_EQ(x->bpNeedle->getOpacity(), 255);
  EXPECT_EQ(x->trayTool1->getOpacity(), 0);
  EXPECT_EQ(x->bpCuff->getPosition(), cuffHome);
  EXPECT_FALSE(x->cuffStep);

  // Once it is asked for, the cuff is taken in its box and goes on at the first move.
  ASSERT_TRUE(f.h.runUntil([&] { return x->cuffStep; }, 2));
  f.h.down(Harness::centre(x->bpCuff));
  f.h.move({620, 940});
  f.h.frames(1);
  EXPECT_EQ(x->bpCuff->getPosition(), frac(0.559115, 0.217254));
  EXPECT_TRUE(x->pumpStep);
  EXPECT_TRUE(x->hintHand->isVisible());
  EXPECT_FALSE(x->targetRingA->isVisible());
  f.h.move({100, 100});
  f.h.frames(1);
  EXPECT_EQ(x->bpCuff->getPosition(), frac(0.559115, 0.217254));  // no longer follows
  f.h.up({100, 100});
}

TEST(ChestExam, PumpingMovesTheNeedleAndLocksTouchesUntilTheStethoscopeStep) {
  ExamFixture f;
  play::ChestExam e(f.h);
  ASSERT_TRUE(e.cuff());
  ASSERT_TRUE(e.pump());
  CheckupScene* x = f.exam;
  EXPECT_TRUE(f.h.audio().isPlaying(CheckupScene::pumpsound2));
  EXPECT_FALSE(x->hintHand->isVisible());
  f.h.step(1.5);
  EXPECT_NEAR(x->progressBar->getPercentage(), 50, 5);
  // Touches on the tray and the tools do nothing while the pump runs.
  f.h.tap(Harness::centre(x->trayTool2));
  f.h.tap(Harness::centre(x->bpBulb));
  EXPECT_EQ(x->trayTool2->getOpacity(), 100);
  f.h.step(1.6);
  EXPECT_FLOAT_EQ(x->bpNeedle->getRotation(), -280);
  EXPECT_FALSE(x->stethoStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->stethoStep; }, 0.5));
  EXPECT_FALSE(f.h.audio().isPlaying(CheckupScene::pumpsound2));
  EXPECT_EQ(x->trayTool1->getOpacity(), 100);
  EXPECT_EQ(x->trayTool2->getOpacity(), 255);
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.521355, 0.297527));
}

TEST(ChestExam, LoopsOfEachStepStopWhenItsStepEnds) {
  ExamFixture f;
  play::ChestExam e(f.h);
  CheckupScene* x = f.exam;
  ASSERT_TRUE(playSteps(e, 0, 3));
  EXPECT_TRUE(f.h.audio().isPlaying(CheckupScene::heartbeatsound2));
  ASSERT_TRUE(e.ecg());
  EXPECT_TRUE(f.h.audio().isPlaying(CheckupScene::ecgsound2));
  EXPECT_TRUE(x->ecgMonitor->isVisible());
  // The heart shows over the monitor with its own beat, then both go for the drip.
  ASSERT_TRUE(f.h.runUntil([&] { return x->heartPicture->getLocalZOrder() == 1; }, 5.5));
  EXPECT_FALSE(f.h.audio().isPlaying(CheckupScene::ecgsound2));
  EXPECT_TRUE(f.h.audio().isPlaying(CheckupScene::heartbeatsound2));
  EXPECT_EQ(x->heartPicture->getPosition(), frac(0.479688, 0.855209));
  EXPECT_FALSE(x->ecgTrace->isVisible());
  ASSERT_TRUE(f.h.runUntil([&] { return x->dripStep; }, 3));
  EXPECT_TRUE(f.h.audio().playingEffects().empty());
  EXPECT_FALSE(x->ecgMonitor->isVisible());
  EXPECT_FALSE(x->heartPicture->isVisible());
}

TEST(ChestExam, DripIsTakenByATouchAnywhereAndJumpsUnderTheFinger) {
  ExamFixture f;
  play::ChestExam e(f.h);
  CheckupScene* x = f.exam;
  ASSERT_TRUE(playSteps(e, 0, 4));
  ASSERT_TRUE(f.h.runUntil([&] { return x->dripStep; }, 10));
  f.h.down({600, 900});
  f.h.frames(1);
  EXPECT_EQ(x->trayTool4->getTag(), 1);
  EXPECT_TRUE(x->targetRingA->isVisible());
  f.h.move({590, 890});
  f.h.frames(1);
  EXPECT_EQ(x->trayTool4->getPosition(), Vec2(590, 890));
  f.h.move(play::worldPosition(x->targetRingA));
  f.h.frames(1);
  EXPECT_FALSE(x->dripStep);
  EXPECT_EQ(x->trayTool4->getPosition(), frac(0.655729, 0.154817));
  EXPECT_TRUE(x->bandage->isVisible());
  f.h.up({100, 100});
  f.h.frames(1);
  EXPECT_EQ(x->trayTool4->getPosition(), frac(0.655729, 0.154817));
  EXPECT_FALSE(x->maskStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->maskStep; }, 2.1));
}

TEST(ChestExam, AfterTheXrayOnlyTheFinishingButtonRespondsAndThePopComesTwoSecondsLater) {
  ExamFixture f;
  play::ChestExam e(f.h);
  CheckupScene* x = f.exam;
  ASSERT_TRUE(playSteps(e, 0, 7));
  ASSERT_TRUE(f.h.runUntil([&] { return x->finishEnabled; }, 3));
  EXPECT_FALSE(x->xrayMachine->isVisible());
  EXPECT_FALSE(x->getChildByTag(ExamFrame::kScopeTag)->isVisible());
  EXPECT_TRUE(x->hintHand->isVisible());
  f.h.audio().clear();
  const std::vector<engine::Sprite*> tray = {x->trayTool1, x->trayTool2, x->trayTool3, x->trayTool4, x->trayTool5};
  std::vector<int> before;
  for (engine::Sprite* t : tray) before.push_back(t->getOpacity());
  for (engine::Sprite* t : tray) f.h.tap(Harness::centre(t));
  f.h.tap(Harness::centre(x->xrayMachine));
  EXPECT_EQ(f.h.audio().countOf("effect"), 0);
  for (size_t i = 0; i < tray.size(); ++i) EXPECT_EQ(tray[i]->getOpacity(), before[i]) << i;

  f.h.tap(play::worldPosition(x->hintHand));
  EXPECT_EQ(f.h.audio().countOf("effect"), 1);
  EXPECT_FALSE(x->hintHand->isVisible());
  f.h.tap(play::worldPosition(x->hintHand));  // a second tap is not counted
  EXPECT_EQ(f.h.audio().countOf("effect"), 1);
  f.h.step(1.05);
  EXPECT_EQ(x->finishOverlay->getOpacity(), 255);
  f.h.step(0.85);
  EXPECT_EQ(f.h.top(), "CheckupScene");
  f.h.step(0.15);
  EXPECT_EQ(f.h.stack(), std::vector<std::string>{"MainScene"});
}

TEST(ChestExam, BackKeyAtAnyMomentLeavesForTheMapWithItsLoopsStopped) {
  struct Case {
    const char* name;
    int stepsPlayed;
    bool holdMachine;
  };
  const Case cases[] = {
      {"at once", 0, false},
      {"while pumping", 2, false},
      {"while the heart beats", 3, false},
      {"during the ECG", 4, false},
      {"holding the x-ray machine", 6, true},
      {"after the finishing tap", 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExamFixture f;
    play::ChestExam e(f.h);
    ASSERT_TRUE(playSteps(e, 0, c.stepsPlayed));
    if (c.holdMachine) {
      ASSERT_TRUE(f.h.runUntil([&] { return f.exam->xrayStep; }, 6));
      f.h.step(1.1);
      f.h.down(Harness::centre(f.exam->xrayMachine));
      f.h.frames(1);
      ASSERT_TRUE(f.h.audio().isPlaying(f.exam->xraySoundId));
    }
    f.h.back();
    f.h.frames(2);
    EXPECT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
    for (const std::string& file : f.h.audio().playingEffects())
      EXPECT_TRUE(file.find("pump") == std::string::npos && file.find("heart beat") == std::string::npos &&
                  file.find("ecg") == std::string::npos && file.find("xray") == std::string::npos)
          << file;
  }
}

TEST(ChestExam, FaceCycleFollowsTheSeededRandom) {
  auto faces = [](uint64_t seed) {
    ExamFixture f(seed);
    std::string seen;
    for (int i = 0; i < 120; ++i) {
      CheckupScene* x = f.exam;
      seen += x->faceNeutral2->isVisible() ? '2' : x->faceSmile->isVisible() ? 's' : x->faceNeutral->isVisible() ? 'n' : '?';
      f.h.step(0.5);
    }
    return seen;
  };
  const std::string a = faces(7);
  EXPECT_EQ(a, faces(7));
  EXPECT_EQ(a.find('?'), std::string::npos);
  EXPECT_NE(a.find_first_not_of('n'), std::string::npos) << "the face never changed";
}

TEST(ChestExam, AnEventWithTwoFingersActsOnTheFirstOnly) {
  ExamFixture f;
  play::ChestExam e(f.h);
  CheckupScene* x = f.exam;
  ASSERT_TRUE(playSteps(e, 0, 2));
  ASSERT_TRUE(f.h.runUntil([&] { return x->stethoStep; }, 4));
  // The second finger lies on the stethoscope's tray picture, the first one does not.
  const Vec2 tray = Harness::centre(x->trayTool2);
  f.h.touches(engine::TouchPhase::Began, {{1, {600, 900}}, {2, tray}});
  f.h.frames(1);
  EXPECT_EQ(x->trayTool2->getOpacity(), 255);
  EXPECT_EQ(x->stethoscope->getOpacity(), 0);
  f.h.touches(engine::TouchPhase::Ended, {{1, {600, 900}}, {2, tray}});
  // Taken by the first finger, the stethoscope follows that finger alone.
  f.h.touches(engine::TouchPhase::Began, {{1, tray}, {2, {600, 900}}});
  f.h.frames(1);
  ASSERT_EQ(x->stethoscope->getTag(), 1);
  f.h.touches(engine::TouchPhase::Moved, {{1, {300, 600}}, {2, {500, 500}}});
  f.h.frames(1);
  EXPECT_EQ(x->stethoscope->getPosition(), Vec2(300, 600));
}

namespace {

// A small scene on the frame, built from the bench's own table `B::layout`, its input on.
template <class B>
class FrameBench : public frame::SceneBase, public ExamFrame {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    beginExam(this, examLinks());
    placeExam(static_cast<B&>(*this), B::layout);
    ready();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
  }
  // The bench's own state once its layout stands.
  virtual void ready() {}
};

}  // namespace

// The thermometer and its reading belong to the frame (the ear and lung examinations
// open with them); a small bench scene drives them through real touches.
namespace {

class ThermometerBench : public FrameBench<ThermometerBench> {
 public:
  static engine::Scene* scene() { return frame::createScene<ThermometerBench>("ThermometerBench"); }
  static const frame::Layout<ThermometerBench> layout;
  void ready() override { thermoStep = true; }
  void onTouchesBegan(const engine::Touches& t) override { grabThermometer(frame::touchPoint(t)); }
  void onTouchesMoved(const engine::Touches& t) override { dragThermometer(frame::touchPoint(t)); }
  void onTouchesEnded(const engine::Touches&) override { letGo(thermoTool); }
  void flagStetho() override { ++stethoOpened; }
  int stethoOpened = 0;
};

using Thermo = ExamRows<ThermometerBench>;
const frame::Layout<ThermometerBench> ThermometerBench::layout{"ThermometerBench", {
    Thermo::background, Thermo::patientBody("checkupscene/character/body-2.png"), Thermo::eyesClosed,
    Thermo::faceNeutral, Thermo::hair("checkupscene/character/hair-2.png"), Thermo::facePain, Thermo::faceSmile,
    Thermo::faceNeutral2, Thermo::tray, Thermo::targetRingA(frame::frac(0.44323, 0.477476)),
    Thermo::targetRingB(frame::frac(0.44323, 0.477476)), Thermo::thermometer, Thermo::readingPanel,
    Thermo::readingPanel2, Thermo::readingPanel3,
}};

}  // namespace

TEST(ExamThermometer, LandsOnTheRingShowsItsReadingThenOpensTheNextStep) {
  Harness h;
  Director::instance().pushScene(ThermometerBench::scene());
  h.frames(1);
  auto* b = h.scene<ThermometerBench>();
  ASSERT_NE(b, nullptr);
  const Vec2 home = b->thermometer->getPosition();

  // Let go away from the ring: it glides back and stays in view.
  h.drag(Harness::centre(b->thermometer), {560, 135}, 0.2);
  EXPECT_TRUE(b->thermoStep);
  h.step(0.55);
  EXPECT_EQ(b->thermometer->getPosition(), home);
  EXPECT_TRUE(b->thermometer->isVisible());
  EXPECT_EQ(b->thermometer->getOpacity(), 255);

  // Its box touching the ring's box is enough.
  h.down(Harness::centre(b->thermometer));
  h.frames(1);
  EXPECT_TRUE(b->facePain->isVisible());
  EXPECT_TRUE(b->targetRingA->isVisible());
  const engine::Rect ring = b->targetRingA->getBoundingBox();
  const float halfWidth = b->thermometer->getBoundingBox().size.width / 2;
  h.move({ring.maxX() + halfWidth - 2, ring.midY()});
  h.frames(1);
  EXPECT_FALSE(b->thermoStep);
  EXPECT_FALSE(b->targetRingA->isVisible());
  h.up({100, 100});
  h.step(0.25);
  EXPECT_EQ(b->thermometer->getPosition(), frac(0.416667, 0.415039));

  // 0.7 s after landing the first panel slides in from beyond the right edge.
  h.step(0.5);
  EXPECT_TRUE(b->readingPanel->isVisible());
  EXPECT_GT(b->readingPanel->getPositionX(), 640);
  h.step(0.85);  // slide 0.3 s, then 0.5 s
  EXPECT_FALSE(b->readingPanel->isVisible());
  EXPECT_TRUE(b->readingPanel2->isVisible());
  EXPECT_NE(h.audio().calls.back().find("sounds/fever thermometer.wav"), std::string::npos);
  h.step(0.5);
  EXPECT_TRUE(b->readingPanel3->isVisible());
  EXPECT_FALSE(b->readingPanel2->isVisible());
  h.step(0.5);
  EXPECT_NE(h.audio().calls.back().find("sounds/ToolsComingGoing.mp3"), std::string::npos);
  EXPECT_EQ(b->stethoOpened, 0);
  h.step(1.6);
  EXPECT_NEAR(b->readingPanel3->getPositionX(), 1.949258f * 640, 0.5f);  // gone beyond the edge
  EXPECT_EQ(b->stethoOpened, 0);
  h.step(0.45);
  EXPECT_EQ(b->stethoOpened, 1);
}

// The finishing button and the x-ray machine belong to the frame. Where the machine can
// be taken whatever the step, one finger may still hold it (its loop playing) while
// another presses the finishing button and both stay down: the loop ends with the scene.
namespace {

class FinishBench : public FrameBench<FinishBench> {
 public:
  static engine::Scene* scene() { return frame::createScene<FinishBench>("FinishBench"); }
  static const frame::Layout<FinishBench> layout;
  void ready() override {
    xrayMachine->setPosition(at(0.5, 0.4));
    xrayGrabNeedsStep(false);
    finishEnabled = true;
  }
  void onTouchesBegan(const engine::Touches& t) override {
    engine::Vec2 p = frame::touchPoint(t);
    grabXray(p);
    tapFinish(p);
  }
  void onTouchesEnded(const engine::Touches&) override { releaseXray(); }
};

using Finish = ExamRows<FinishBench>;
const frame::Layout<FinishBench> FinishBench::layout{"FinishBench", {
    Finish::background, Finish::patientBody("checkupscene/character/body-3.png"), Finish::eyesClosed,
    Finish::faceNeutral, Finish::hair("checkupscene/character/hair-3.png"), Finish::facePain, Finish::faceSmile,
    Finish::faceNeutral2, Finish::finishOverlay, Finish::finishButton,
    Finish::hintHand(frame::frac(0.740625, 0.883333)), Finish::xrayMachine, Finish::xrayProbe, Finish::xrayLabel,
}};

}  // namespace

TEST(ExamFinish, LoopOfAMachineStillHeldStopsWhenTheScenePops) {
  Harness h;
  Director::instance().pushScene(FinishBench::scene());
  h.frames(1);
  auto* b = h.scene<FinishBench>();
  ASSERT_NE(b, nullptr);
  const Vec2 machine = Harness::centre(b->xrayMachine);
  const Vec2 button(0.740625f * 640, 0.883333f * 960);
  h.touches(engine::TouchPhase::Began, {{1, machine}});
  h.frames(1);
  const unsigned loop = b->xraySoundId;
  ASSERT_TRUE(h.audio().isPlaying(loop));
  // Both fingers stay down until the scene has gone.
  h.touches(engine::TouchPhase::Began, {{2, button}});
  h.frames(1);
  ASSERT_FALSE(b->finishEnabled);
  ASSERT_TRUE(h.runUntil([&] { return h.top() == "MainScene"; }, 2.2));
  EXPECT_FALSE(h.audio().isPlaying(loop));
}
