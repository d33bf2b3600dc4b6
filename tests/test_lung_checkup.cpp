// The lung patient's examination, played through the harness with real input: fingers
// are aimed at the points the pictures were drawn to (the generated .geometry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/LungCheckupScene.h"
#include "scenes/SniperScene.h"
#include "shared/SceneFrame.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Vec2;

namespace {

using LungFixture = play::PushedExam<LungCheckupScene, play::LungExam, &play::pushLungExam>;
using play::distance;
using play::frac;

}  // namespace

TEST(LungExam, FaceChangesOnlyWhenTheThermometerIsTaken) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(x->faceNeutral->isVisible()) << i;
    ASSERT_FALSE(x->faceNeutral2->isVisible() || x->faceSmile->isVisible() || x->facePain->isVisible()) << i;
    f.h.step(0.25);
  }
  f.h.down(Harness::centre(x->thermometer));
  f.h.frames(1);
  EXPECT_TRUE(x->facePain->isVisible());
  EXPECT_FALSE(x->faceNeutral->isVisible());
}

// The reading ends 4.5 s after the thermometer lands; the stethoscope is asked for, its
// rings moved to the chest but hidden until its tray picture is picked.
TEST(LungExam, ThermometerReadingOpensTheStethoscopeStep) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.landNow(Harness::centre(x->thermometer), x->thermometer, x->thermometer));
  f.h.step(4.4);
  EXPECT_FALSE(x->stethoStep);
  EXPECT_EQ(x->trayTool2->getOpacity(), 100);
  ASSERT_TRUE(f.h.runUntil([&] { return x->stethoStep; }, 0.2));
  EXPECT_EQ(x->trayTool2->getOpacity(), 255);
  EXPECT_EQ(x->thermometer->getOpacity(), 100);
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.521355, 0.297527));
  EXPECT_FALSE(x->targetRingA->isVisible());
  f.h.down(Harness::centre(x->trayTool2));
  f.h.frames(1);
  EXPECT_TRUE(x->targetRingA->isVisible());
  EXPECT_EQ(x->stethoscope->getOpacity(), 255);
  f.h.up(Harness::centre(x->trayTool2));
}

// The stethoscope's 5 s fill is still running when the ECG step slides the bar out at
// 4.5 s: the slide-out ends it, so the ECG's own 5 s fill starts from an empty bar.
TEST(LungExam, EcgStepsBarStartsFromEmptyThoughTheStethoscopeFillWasCutShort) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 1));
  ASSERT_TRUE(f.h.runUntil([&] { return x->stethoStep; }, 6));
  ASSERT_TRUE(f.e.landNow(Harness::centre(x->trayTool2), x->stethoscope, x->stethoTip));
  f.h.step(4);
  EXPECT_NEAR(x->progressBar->getPercentage(), 80, 3);
  ASSERT_TRUE(f.h.runUntil([&] { return x->ecgStep; }, 0.6));
  EXPECT_FLOAT_EQ(x->progressBar->getPercentage(), 0);
  f.h.step(1.1);  // past the end of the stethoscope's fill; the cover is back home
  EXPECT_FLOAT_EQ(x->progressBar->getPercentage(), 0);
  ASSERT_TRUE(f.e.landNow(Harness::centre(x->trayTool3), x->ecgLeads, x->ecgLeadsTip));
  f.h.step(1);
  EXPECT_NEAR(x->progressBar->getPercentage(), 20, 3);
  f.h.step(2.5);
  EXPECT_NEAR(x->progressBar->getPercentage(), 70, 3);
}

// Heart beat from the stethoscope's landing to the ECG step, the ECG loop while the
// leads are on, the heart beat again over the monitor until the injection: one loop at a
// time, none left once the injection is asked for.
TEST(LungExam, HeartBeatAndEcgLoopsPlayEachInItsStepOnly) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 2));
  EXPECT_TRUE(f.h.audio().isPlaying(LungCheckupScene::heartbeatsound3));
  EXPECT_TRUE(x->heartPicture->isVisible());
  ASSERT_TRUE(f.h.runUntil([&] { return x->ecgStep; }, 5));
  EXPECT_TRUE(f.h.audio().playingEffects().empty());
  // The rings stay at the stethoscope's spot for the leads.
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.521355, 0.297527));
  ASSERT_TRUE(f.e.play(2, 3));
  EXPECT_TRUE(x->ecgMonitor->isVisible());
  EXPECT_EQ(f.h.audio().playingEffects(), std::vector<std::string>{"sounds/ecg.wav"});
  ASSERT_TRUE(f.h.runUntil([&] { return x->heartPicture->getLocalZOrder() == 1; }, 5.5));
  EXPECT_EQ(f.h.audio().playingEffects(), std::vector<std::string>{"sounds/heart beat.wav"});
  EXPECT_EQ(x->heartPicture->getPosition(), frac(0.479688, 0.855209));
  EXPECT_FALSE(x->ecgTrace->isVisible());
  EXPECT_FALSE(x->ecgScreen->isVisible());
  ASSERT_TRUE(f.h.runUntil([&] { return x->injectionStep; }, 3));
  EXPECT_TRUE(f.h.audio().playingEffects().empty());
  EXPECT_FALSE(x->heartPicture->isVisible());
  EXPECT_FALSE(x->ecgMonitor->isVisible());
  EXPECT_EQ(x->ecgLeads->getOpacity(), 0);
}

// The very first pick shows the leads 0.01 h below their home; a pick after a failed drop
// shows them at home.
TEST(LungExam, LeadsShowBelowTheirHomeOnTheFirstPickOnly) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 2));
  ASSERT_TRUE(f.h.runUntil([&] { return x->ecgStep; }, 5));
  const Vec2 tray = Harness::centre(x->trayTool3);
  f.h.down(tray);
  f.h.frames(1);
  EXPECT_EQ(x->ecgLeads->getOpacity(), 255);
  EXPECT_EQ(x->ecgLeads->getPosition(), frac(0.615625, 0.205625));
  f.h.up(tray);
  ASSERT_TRUE(f.h.runUntil([&] { return x->trayTool3->getOpacity() == 255; }, 0.6));
  EXPECT_EQ(x->ecgLeads->getOpacity(), 0);
  f.h.frames(1);
  f.h.down(tray);
  f.h.frames(1);
  EXPECT_EQ(x->ecgLeads->getOpacity(), 255);
  EXPECT_NEAR(x->ecgLeads->getPositionY(), 0.215625f * 960, 0.01f);
  f.h.up(tray);
  EXPECT_TRUE(x->ecgStep);
}

// The syringe reaches the ring when its drawn needle point enters the ring's box, not
// while it is still outside; let go short of the arm it glides below its tray place and
// stays in view. Placed, its needle stands on the ring; a second later the used syringe
// stands there, and it goes greyed to the tray when the mask is asked for.
TEST(LungExam, SyringeReachesTheArmByItsNeedleAndLeavesTheUsedOneBehind) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 3));
  EXPECT_EQ(x->syringe->getOpacity(), 100);
  ASSERT_TRUE(f.h.runUntil([&] { return x->injectionStep; }, 10));
  EXPECT_EQ(x->syringe->getOpacity(), 255);
  EXPECT_EQ(x->trayTool3->getOpacity(), 100);
  const Vec2 ring = x->targetRingA->getPosition();
  EXPECT_EQ(ring, frac(0.650782, 0.203191));

  // Taken by a touch anywhere; the needle 50 below the ring's centre stays outside even
  // the turning ring's widest box.
  f.h.down({560, 800});
  f.h.frames(1);
  ASSERT_EQ(x->syringe->getTag(), 1);
  EXPECT_TRUE(x->targetRingA->isVisible());
  EXPECT_TRUE(x->facePain->isVisible());
  EXPECT_EQ(x->facePain->getFile(), "checkupscene/character/ouch.png") << "a jab's face";
  f.h.move(play::fingerForDrawn(x->syringe, "syringe_needle", ring + Vec2(0, -50)));
  f.h.frames(1);
  EXPECT_TRUE(x->injectionStep) << "reached with its needle outside the ring";
  f.h.up({100, 100});
  f.h.frames(1);
  EXPECT_FALSE(x->facePain->isVisible());
  EXPECT_EQ(x->facePain->getFile(), "checkupscene/character/painfull.png") << "the mask's face is the brave one";
  f.h.step(0.55);
  EXPECT_NEAR(x->syringe->getPositionX(), 0.795313f * 640, 0.01f);
  EXPECT_NEAR(x->syringe->getPositionY(), 0.121251f * 960, 0.01f);
  EXPECT_EQ(x->syringe->getOpacity(), 255);
  EXPECT_TRUE(x->injectionStep);

  f.h.down({560, 800});
  f.h.frames(1);
  f.h.move(play::fingerForDrawn(x->syringe, "syringe_needle", ring + Vec2(0, -26)));
  f.h.frames(1);
  ASSERT_FALSE(x->injectionStep) << "not reached with its needle inside the ring";
  f.h.up({100, 100});
  f.h.frames(1);
  EXPECT_EQ(x->syringe->getPosition(), frac(0.650782, 0.123973));
  EXPECT_LT(distance(play::drawnPoint(x->syringe, "syringe_needle"), ring), 1);
  EXPECT_FALSE(x->targetRingA->isVisible());
  f.h.step(0.95);
  EXPECT_EQ(x->usedSyringe->getOpacity(), 0);
  f.h.step(0.1);
  EXPECT_EQ(x->usedSyringe->getOpacity(), 255);
  EXPECT_EQ(x->syringe->getOpacity(), 0);
  EXPECT_EQ(x->usedSyringe->getPosition(), x->syringe->getPosition());
  EXPECT_FALSE(x->maskStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->maskStep; }, 2.1));
  EXPECT_EQ(x->usedSyringe->getOpacity(), 100);
  EXPECT_EQ(x->trayTool5->getOpacity(), 255);
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.44323, 0.477476));
  f.h.step(0.55);
  EXPECT_NEAR(x->usedSyringe->getPositionX(), 0.795313f * 640, 0.01f);
  EXPECT_NEAR(x->usedSyringe->getPositionY(), 0.121251f * 960, 0.01f);
  // Done: a touch no longer takes the syringe.
  f.h.down({560, 800});
  f.h.frames(1);
  EXPECT_EQ(x->syringe->getTag(), 0);
  f.h.up({560, 800});
}

// The finding of this case is reached at its place; the machine then slides out over
// 1 s in view. Taken while it leaves, its loop plays; the finishing button pressed by
// another finger pops the scene with both fingers still down, and the loop ends with it.
TEST(LungExam, XrayMachineSlidesOutAndItsLoopEndsWithTheSceneThoughStillHeld) {
  LungFixture f;
  LungCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 6));
  ASSERT_NE(SniperScene::_wound1, nullptr);
  EXPECT_EQ(SniperScene::_wound1->getPosition(), frac(0.414062, 0.284375));
  ASSERT_TRUE(f.h.runUntil([&] { return x->finishEnabled; }, 2.5));
  EXPECT_TRUE(x->xrayMachine->isVisible());
  EXPECT_FALSE(x->getChildByTag(ExamFrame::kScopeTag)->isVisible());
  const float startX = x->xrayMachine->getPositionX();
  f.h.step(0.3);
  EXPECT_GT(x->xrayMachine->getPositionX(), startX);
  EXPECT_LT(x->xrayMachine->getPositionX(), 1111);
  f.h.touches(engine::TouchPhase::Began, {{1, Harness::centre(x->xrayMachine)}});
  f.h.frames(1);
  ASSERT_EQ(play::playingCount(f.h.audio(), "xraysound"), 1);
  f.h.touches(engine::TouchPhase::Began, {{2, play::worldPosition(x->hintHand)}});
  f.h.frames(1);
  ASSERT_FALSE(x->finishEnabled);
  f.h.step(0.75);
  EXPECT_FLOAT_EQ(x->xrayMachine->getPositionX(), 1111);
  ASSERT_TRUE(f.h.runUntil([&] { return f.h.top() == "MainScene"; }, 1.5));
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 0);
}

// Back leaves for the map at every step, with no loop left playing.
TEST(LungExam, BackKeyAtEveryStepLeavesForTheMapWithNoLoopPlaying) {
  struct Case {
    const char* name;
    int stepsPlayed;
    double wait;  // game seconds after the last step
    bool holdMachine;
  };
  const Case cases[] = {
      {"at once", 0, 0, false},
      {"during the reading", 1, 1, false},
      {"while the heart beats", 2, 1, false},
      {"during the ECG", 3, 1, false},
      {"with the heart over the monitor", 3, 6, false},
      {"after the injection", 4, 1, false},
      {"holding the x-ray machine", 5, 0, true},
      {"after the finishing tap", 7, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LungFixture f;
    LungCheckupScene* x = f.exam;
    ASSERT_TRUE(f.e.play(0, c.stepsPlayed));
    f.h.step(c.wait);
    if (c.holdMachine) {
      ASSERT_TRUE(f.h.runUntil([&] { return x->xrayStep; }, 6));
      f.h.step(1.1);
      f.h.down(Harness::centre(x->xrayMachine));
      f.h.move(Harness::centre(x->xrayMachine) + Vec2(-10, 0));
      f.h.frames(1);
      ASSERT_EQ(play::playingCount(f.h.audio(), "xraysound"), 1);
    }
    const bool looping = !f.h.audio().playingEffects().empty();
    if (c.wait > 0 && c.stepsPlayed >= 2 && c.stepsPlayed <= 3) {
      EXPECT_TRUE(looping) << "no loop to stop";
    }
    f.h.back();
    f.h.frames(2);
    EXPECT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
    for (const char* loop : {"heart beat", "ecg.wav", "xraysound"})
      EXPECT_EQ(play::playingCount(f.h.audio(), loop), 0) << loop;
  }
}
