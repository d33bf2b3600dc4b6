// The ear patient's examination, played through the harness with real input: fingers
// are aimed at the points the pictures were drawn to (the generated .geometry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/EarCheckupScene.h"
#include "scenes/SniperScene.h"
#include "shared/SceneFrame.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Vec2;

namespace {

using EarFixture = play::PushedExam<EarCheckupScene, play::EarExam, &play::pushEarExam>;
using play::distance;
using play::frac;

}  // namespace

// The thermometer can be taken from the first frame; its tip lands in the mouth, the
// reading runs, and the light is asked for 4.5 s after the landing.
TEST(EarExam, ThermometerReadingOpensTheLightStepFourAndAHalfSecondsAfterLanding) {
  EarFixture f;
  EarCheckupScene* x = f.exam;
  ASSERT_TRUE(x->thermoStep);
  ASSERT_TRUE(f.e.landNowDrawn(Harness::centre(x->thermometer), x->thermometer, "thermometer_tip"));
  f.h.step(0.25);
  // The move ends with the drawn tip on the mouth (the face child).
  EXPECT_LT(distance(play::drawnPoint(x->thermometer, "thermometer_tip"), play::worldPosition(x->faceNeutral)), 6);
  EXPECT_FALSE(x->targetRingA->isVisible());
  EXPECT_FALSE(x->lightStep);
  EXPECT_EQ(x->earLight->getOpacity(), 100);

  f.h.step(0.5);  // 0.77 s after landing: the first panel comes in from beyond the edge
  EXPECT_TRUE(x->readingPanel->isVisible());
  EXPECT_GT(x->readingPanel->getPositionX(), 640 * 0.849258f);
  f.h.step(3.65);  // 4.42 s
  EXPECT_FALSE(x->lightStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->lightStep; }, 0.2));  // 4.5 s, within a few frames
  EXPECT_EQ(x->earLight->getOpacity(), 255);
  EXPECT_EQ(x->thermometer->getOpacity(), 100);
  EXPECT_TRUE(x->targetRingA->isVisible());
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.284636, 0.550196));
  EXPECT_NE(play::callIndex(f.h.audio(), "drag the light  2"), -1);
  f.h.step(0.55);
  EXPECT_EQ(x->thermometer->getPosition(), frac(0.103125, 0.140625));
  // Greyed out and done: a touch no longer takes it.
  f.h.down(Harness::centre(x->thermometer));
  f.h.frames(1);
  EXPECT_EQ(x->thermometer->getTag(), 0);
  f.h.up(Harness::centre(x->thermometer));
}

// Each tool of this scene reaches the ring when the point it is drawn around (the
// thermometer's tip, the light's beam, the dropper's nozzle) enters the ring's box, and
// not while that point is still outside: the point lies on the edge of the tool's box.
// Let go short of the ring, the tool glides back to its tray place, stays in view and
// its step stays open.
TEST(EarExam, EachToolReachesTheRingByItsDrawnPointAndOtherwiseGlidesBack) {
  using Member = engine::Sprite* EarCheckupScene::*;
  using Flag = bool EarCheckupScene::*;
  struct Case {
    const char* name;
    int stepsBefore;
    Member tool;
    Flag open;
    const char* point;
    Vec2 side;  // the side of the ring the tool comes from
    Vec2 home;
  };
  const Case cases[] = {
      {"thermometer", 0, &EarCheckupScene::thermometer, &EarCheckupScene::thermoStep, "thermometer_tip", {0, -1},
       frac(0.103125, 0.140625)},
      {"light", 1, &EarCheckupScene::earLight, &EarCheckupScene::lightStep, "ear_light_beam", {0, -1},
       frac(0.314883, 0.140752)},
      {"dropper", 2, &EarCheckupScene::dropper, &EarCheckupScene::dropperStep, "dropper_nozzle", {0, 1},
       frac(0.618751, 0.131251)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EarFixture f;
    EarCheckupScene* x = f.exam;
    ASSERT_TRUE(f.e.play(0, c.stepsBefore));
    ASSERT_TRUE(f.h.runUntil([&] { return x->*c.open; }, 15));
    engine::Sprite* tool = x->*c.tool;
    const Vec2 ring = x->targetRingA->getPosition();
    // Beyond the turning ring's widest box (45.3 from its centre), then well inside its
    // narrowest (32).
    const Vec2 outside = ring + c.side * 50;
    const Vec2 inside = ring + c.side * 26;

    f.h.down(Harness::centre(tool));
    f.h.frames(1);
    ASSERT_EQ(tool->getTag(), 1) << "not taken";
    EXPECT_TRUE(x->facePain->isVisible());
    // Only the drops sting: the others get the brave face.
    EXPECT_EQ(x->facePain->getFile(), tool == x->dropper ? "checkupscene/character/ouch.png"
                                                         : "checkupscene/character/painfull.png");
    EXPECT_TRUE(x->targetRingA->isVisible());
    f.h.move(play::fingerForDrawn(tool, c.point, outside));
    f.h.frames(1);
    EXPECT_LT(distance(play::drawnPoint(tool, c.point), outside), 0.5f);
    EXPECT_TRUE(x->*c.open) << "reached with its drawn point outside the ring";
    f.h.up(play::worldPosition(tool));
    f.h.frames(1);
    EXPECT_EQ(tool->getTag(), 0);
    EXPECT_FALSE(x->facePain->isVisible());
    EXPECT_EQ(x->facePain->getFile(), "checkupscene/character/painfull.png") << "the next tool's face";
    EXPECT_TRUE(x->faceNeutral->isVisible());
    f.h.step(0.55);
    EXPECT_NEAR(tool->getPositionX(), c.home.x, 0.01f);
    EXPECT_NEAR(tool->getPositionY(), c.home.y, 0.01f);
    EXPECT_EQ(tool->getOpacity(), 255);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(x->*c.open);

    // Taken again, its drawn point just inside the ring's box is enough.
    f.h.down(Harness::centre(tool));
    f.h.frames(1);
    ASSERT_EQ(tool->getTag(), 1) << "not taken again";
    f.h.move(play::fingerForDrawn(tool, c.point, inside));
    f.h.frames(1);
    EXPECT_FALSE(x->*c.open) << "not reached with its drawn point inside the ring";
    EXPECT_FALSE(x->targetRingA->isVisible());
    f.h.up(play::worldPosition(tool));
    f.h.frames(1);
    // The examination goes on to its end.
    ASSERT_TRUE(f.e.play(c.stepsBefore + 1, play::EarExam::kSteps));
    EXPECT_TRUE(f.h.runUntil([&] { return f.h.scene<EarCheckupScene>() == nullptr; }, 3));
  }
}

// On the ring the light goes into the ear: hidden while the lit ear shows over the sore
// ear, back on the tray 2.5 s later, when the drops are asked for.
TEST(EarExam, LightLitsTheSoreEarThenTheDropsAreAskedFor) {
  EarFixture f;
  EarCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 1));
  ASSERT_TRUE(f.h.runUntil([&] { return x->lightStep; }, 5));
  ASSERT_TRUE(f.e.landNowDrawn(Harness::centre(x->earLight), x->earLight, "ear_light_beam"));
  EXPECT_EQ(x->earLight->getOpacity(), 0);
  EXPECT_EQ(x->earLight->getPosition(), x->earGlow->getPosition());
  EXPECT_EQ(x->earGlow->getOpacity(), 0);
  f.h.step(0.2);
  EXPECT_EQ(x->earGlow->getOpacity(), 255);
  // The lit part of the glow picture lies on the sore ear, where the ring stood.
  engine::Sprite* glow = x->earGlow;
  EXPECT_LT(distance(play::drawnPoint(glow, "ear_glow_lit"), play::worldPosition(x->earBack)), 3);
  EXPECT_LT(distance(play::worldPosition(x->earBack), x->targetRingA->getPosition()), 20);
  f.h.step(1);
  EXPECT_GT(x->progressBar->getPercentage(), 40);
  f.h.step(0.83);  // 2.05 s after landing
  EXPECT_EQ(x->earLight->getOpacity(), 255);
  EXPECT_FALSE(x->dropperStep);
  f.h.step(0.2);  // 2.25 s
  EXPECT_EQ(x->earGlow->getOpacity(), 0);
  EXPECT_FALSE(x->dropperStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->dropperStep; }, 0.3));
  EXPECT_EQ(x->dropper->getOpacity(), 255);
  EXPECT_EQ(x->earLight->getOpacity(), 100);
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.284636, 0.550196));  // the rings stay at the ear
  f.h.frames(1);
  EXPECT_NEAR(x->earLight->getPositionX(), 0.314883f * 640, 0.01f);
  EXPECT_NEAR(x->earLight->getPositionY(), 0.140752f * 960, 0.01f);
  EXPECT_FLOAT_EQ(x->progressBar->getPercentage(), 0);
}

// The dropper flies over the ear and tilts so that its nozzle stands on the drop; the
// drop shows for 0.4 s and fades; the dropper comes back upright and the drip is asked
// for 3 s after the landing.
TEST(EarExam, DropperTiltsItsNozzleOverTheEarAndTheDropFalls) {
  EarFixture f;
  EarCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 2));
  ASSERT_TRUE(f.h.runUntil([&] { return x->dropperStep; }, 5));
  ASSERT_TRUE(f.e.landNowDrawn(Harness::centre(x->dropper), x->dropper, "dropper_nozzle"));
  EXPECT_FLOAT_EQ(x->earDrop->getScale(), 0);
  f.h.step(1.08);  // 1.1 s after landing
  EXPECT_FLOAT_EQ(x->dropper->getRotation(), -45);
  EXPECT_GT(x->earDrop->getScale(), 0.3f);
  EXPECT_LT(distance(play::drawnPoint(x->dropper, "dropper_nozzle"), play::worldPosition(x->earDrop)), 4);
  f.h.step(0.55);  // 1.65 s
  EXPECT_EQ(x->earDrop->getOpacity(), 0);
  f.h.step(1.3);  // 2.95 s
  EXPECT_FALSE(x->dripStep);
  ASSERT_TRUE(f.h.runUntil([&] { return x->dripStep; }, 0.1));
  EXPECT_EQ(x->trayTool4->getOpacity(), 255);
  EXPECT_EQ(x->dropper->getOpacity(), 100);
  EXPECT_EQ(x->targetRingA->getPosition(), frac(0.650782, 0.203191));
  f.h.step(0.45);  // 3.4 s: home and upright
  EXPECT_FLOAT_EQ(x->dropper->getRotation(), 0);
  EXPECT_NEAR(x->dropper->getPositionX(), 0.618751f * 640, 0.01f);
  EXPECT_NEAR(x->dropper->getPositionY(), 0.131251f * 960, 0.01f);
}

// The x-ray finding of this case stands on the sore ear. The machine can be taken
// whatever the step: a second touch on it keeps one loop, after the finding it plays its
// loop without moving, and letting go stops it; xrayDone hides it at once.
TEST(EarExam, XrayFindingIsOnTheEarAndTheMachineLoopNeverOutlivesTheFinger) {
  EarFixture f;
  EarCheckupScene* x = f.exam;
  ASSERT_TRUE(f.e.play(0, 5));
  ASSERT_TRUE(f.h.runUntil([&] { return x->xrayStep; }, 6));
  f.h.step(1.1);
  const Vec2 machine = Harness::centre(x->xrayMachine);
  f.h.touches(engine::TouchPhase::Began, {{1, machine}});
  f.h.frames(1);
  f.h.touches(engine::TouchPhase::Began, {{2, machine}});
  f.h.frames(1);
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 1) << "a second touch orphaned the first loop";
  f.h.touches(engine::TouchPhase::Ended, {{1, machine}, {2, machine}});
  f.h.frames(1);
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 0);

  ASSERT_TRUE(f.e.xray());
  ASSERT_NE(SniperScene::_wound1, nullptr);
  EXPECT_EQ(SniperScene::_wound1->getPosition(), frac(0.30625, 0.539583));
  EXPECT_LT(distance(SniperScene::_wound1->getPosition(), play::worldPosition(x->earBack)), 20);
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 0);

  // Waiting to leave, the machine is taken again: its loop plays, it stays put.
  const Vec2 rest = x->xrayMachine->getPosition();
  f.h.down(Harness::centre(x->xrayMachine));
  f.h.frames(1);
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 1);
  f.h.move(rest + Vec2(-80, 60));
  f.h.frames(1);
  EXPECT_EQ(x->xrayMachine->getPosition(), rest);
  f.h.up(rest);
  f.h.frames(1);
  EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 0);
  ASSERT_TRUE(f.h.runUntil([&] { return x->finishEnabled; }, 2.5));
  EXPECT_FALSE(x->xrayMachine->isVisible());
  EXPECT_FALSE(x->getChildByTag(ExamFrame::kScopeTag)->isVisible());
}

// Back leaves for the map at every step, with no loop left playing, even with a finger
// still on the x-ray machine.
TEST(EarExam, BackKeyAtEveryStepLeavesForTheMapWithNoLoopPlaying) {
  struct Case {
    const char* name;
    int stepsPlayed;
    bool holdMachine;
    double wait;  // game seconds after the last step
  };
  const Case cases[] = {
      {"at once", 0, false, 0},           {"holding the thermometer", 0, false, -1},
      {"during the reading", 1, false, 1}, {"while the ear is lit", 2, false, 0.5},
      {"while the drop falls", 3, false, 1}, {"during the steam", 5, false, 1},
      {"holding the x-ray machine", 5, true, 0}, {"after the finishing tap", 7, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EarFixture f;
    EarCheckupScene* x = f.exam;
    ASSERT_TRUE(f.e.play(0, c.stepsPlayed));
    if (c.wait < 0) {
      f.h.down(Harness::centre(x->thermometer));
      f.h.move({300, 300});
      f.h.frames(1);
      ASSERT_EQ(x->thermometer->getTag(), 1);
    }
    if (c.wait > 0) f.h.step(c.wait);
    if (c.holdMachine) {
      ASSERT_TRUE(f.h.runUntil([&] { return x->xrayStep; }, 6));
      f.h.step(1.1);
      f.h.down(Harness::centre(x->xrayMachine));
      f.h.move(Harness::centre(x->xrayMachine) + Vec2(-10, 0));
      f.h.frames(1);
      ASSERT_EQ(play::playingCount(f.h.audio(), "xraysound"), 1);
    }
    f.h.back();
    f.h.frames(2);
    EXPECT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_EQ(play::playingCount(f.h.audio(), "xraysound"), 0);
  }
}
