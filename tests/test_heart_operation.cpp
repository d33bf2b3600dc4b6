// The heart operation, played through the harness with real input: the first instrument
// and the scissors at the four points, the two tubes, the four cream applications, the
// heartbeat loop and the exits.
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "scenes/BodyCutScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Vec2;

namespace {

// Drives a newly built HeartOperationScene with touches and stepped time, then reads the scene's
// own sprites and flags, the playing sounds and the scene stack. The Operation helpers replay the
// earlier stages so that a test can begin at the one it checks. The stages run in a fixed order,
// four instrument points, four cuts, left tube, right tube, four creams, and finishing one arms
// the next. Many steps stop just before or just after a delay in the scene, so a changed delay
// there means rechecking the numbers here.
const char* kHeartbeat = "sounds/heart beat.wav";

// The operation as the incision leaves it: pushed over a stand-in for the dialogue.
struct Operation : play::Pushed<HeartOperationScene> {
  Operation() : Pushed(2) {}
  // The stage helpers nest: tubesDone runs scissorsDone, which runs this one and takeScissors.
  // Call just the furthest one needed, on an untouched Operation, or the earlier stages are played
  // twice.
  void firstInstrumentDone() {
    for (int i = 0; i < 4; ++i) play::firstInstrumentPoint(h, s);
  }
  // Works only after the fourth instrument point, since a tap on this tray picture is refused
  // until then. The second's wait lets the rings arrive, which is what arms the first cut.
  void takeScissors() {
    h.tap(Harness::centre(s->trayTool2));
    h.step(1.0);
  }
  void scissorsDone() {
    firstInstrumentDone();
    takeScissors();
    for (int i = 0; i < 4; ++i) play::scissorsCut(h, s);
    h.step(1.6);  // the scissors leave the screen
  }
  void tubesDone() {
    scissorsDone();
    play::tube(h, s, 1);
    play::tube(h, s, 2);
  }
  bool heartbeatPlaying() {
    for (const auto& f : h.audio().playingEffects())
      if (f == kHeartbeat) return true;
    return false;
  }
};

using play::frac;
using play::expectNear;

}  // namespace

TEST(HeartOperation, StartsTheHeartbeatAndAsksForTheInterstitialAfterOneSecond) {
  Operation t;
  EXPECT_TRUE(t.heartbeatPlaying());
  EXPECT_TRUE(t.h.host().interstitials.empty());
  // Slightly more than the one second, so the request is due whichever frame the delay ends on.
  t.h.step(1.05);
  EXPECT_EQ(t.h.host().interstitials, std::vector<std::string>{"last"});
  auto& s = *t.s;
  EXPECT_TRUE(s.targetRingA->isVisible());
  expectNear(s.targetRingA->getPosition(), s.point(1));
  EXPECT_TRUE(s.usedTool1Active);
  EXPECT_TRUE(s.usedTool1Target1);
  EXPECT_FALSE(s.completionBurst->isActive());
}

TEST(HeartOperation, FirstInstrumentLeavesAMarkAtEachPointAndTheRingsMoveOneSecondLater) {
  Operation t;
  auto& s = *t.s;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // The scissors cannot be taken before the fourth point.
    t.h.tap(Harness::centre(s.trayTool2));
    // Tried at the start of every round, the last time with three points done, so an unlock that
    // comes one point early fails here.
    EXPECT_FALSE(s.scissorsActive);
    EXPECT_FALSE(s.scissors->isVisible());

    t.h.down(Harness::centre(s.trayTool1));
    t.h.move(play::tool1Point(&s));
    // The mark comes from the move alone, while the finger is still down; marks counts from 0 and
    // the points from 1.
    EXPECT_TRUE(s.marks[k - 1]->isVisible());
    expectNear(s.completionBurst->getPosition(), s.point(k));
    EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), k);
    t.h.up(play::tool1Point(&s));
    if (k < 4) {
      EXPECT_EQ(s.usedTool1->getOpacity(), 0);
      // 0.9 s after the release the rings must still stand at point k, and at 1.1 s at the next,
      // which brackets the one-second delay.
      t.h.step(0.9);
      expectNear(s.targetRingA->getPosition(), s.point(k));  // still waiting
      t.h.step(0.2);
      expectNear(s.targetRingA->getPosition(), s.point(k + 1));
      EXPECT_EQ(s.trayTool1->getOpacity(), 255);
    }
  }
  EXPECT_FALSE(s.usedTool1Active);
  EXPECT_FALSE(s.usedTool1->isVisible());
  EXPECT_FALSE(s.trayTool1->isVisible());
  EXPECT_FALSE(s.targetRingA->isVisible());
  EXPECT_EQ(s.trayTool2->getOpacity(), 255);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/need to cut the pair of scissors.wav"), 1);
}

TEST(HeartOperation, FirstInstrumentPutBackIsNotDraggedOnUnseen) {
  Operation t;
  auto& s = *t.s;
  t.h.down(Harness::centre(s.trayTool1));
  t.h.move(play::tool1Point(&s));
  t.h.step(1.1);  // the finger stays down while the rings go to P2
  // The same finger, never lifted, now moves again after the tool was put back. It must not carry
  // the hidden tool to the second point, so that point stays unmarked and armed, and the tool
  // stays at its home place.
  t.h.move(play::tool1Point(&s));
  EXPECT_FALSE(s.marks[1]->isVisible());
  EXPECT_TRUE(s.usedTool1Target2);
  expectNear(s.usedTool1->getPosition(), frac(0.1125f, 0.205f));
  t.h.up(play::tool1Point(&s));
  t.h.step(0.6);
  EXPECT_EQ(s.trayTool1->getOpacity(), 255);  // available again
}

TEST(HeartOperation, TrayPictureComesBackWhenItsPulseStartsFirst) {
  Operation t;
  auto& s = *t.s;
  t.h.down(Harness::centre(s.trayTool1));
  t.h.move(play::tool1Point(&s));
  // Released at 0.7 s, the tool is due back at 1.2 s, and the next step ends at 1.3 s, just past
  // it. The pulse has begun in between and must not keep the picture from becoming opaque again.
  t.h.step(0.7);
  t.h.up(play::tool1Point(&s));  // its return is due 0.5 s later, after the pulse began
  t.h.step(0.6);
  EXPECT_EQ(s.trayTool1->getOpacity(), 255);
  EXPECT_LT(s.trayTool1->getScale(), 1.0f);  // and it pulses
  // Playing the second point shows that the tool can really be taken again, not just that its
  // picture is back.
  play::firstInstrumentPoint(t.h, &s);
  EXPECT_TRUE(s.marks[1]->isVisible());
}

TEST(HeartOperation, ToolReleasedAwayGoesHomeAndItsTargetStaysArmed) {
  // step picks the sprites and flag to check and also how much of the operation is played first:
  // nothing for 1, everything through the scissors for 2, and the left tube as well for 3.
  struct Case {
    const char* name;
    int step;  // 1 first instrument, 2 left tube, 3 right tube
    Vec2 home;
    Vec2 ring;  // where the rings stand once the tool is taken
  };
  const Case cases[] = {
      {"first instrument", 1, frac(0.1125f, 0.205f), frac(0.0625f, 0.610418f)},
      {"left tube", 2, frac(0.508438f, 0.146875f), frac(0.132188f, 0.630418f)},
      {"right tube", 3, frac(0.701875f, 0.146875f), frac(0.849063f, 0.630418f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Operation t;
    auto& s = *t.s;
    if (c.step >= 2) t.scissorsDone();
    if (c.step == 3) play::tube(t.h, &s, 1);
    engine::Sprite* trayPicture = c.step == 1 ? s.trayTool1 : c.step == 2 ? s.trayTool3 : s.trayTool4;
    // The numbers cross over for the tubes: tray picture 3 belongs to usedTool4 and tray picture 4
    // to usedTool3. Pairing them by equal number would check the wrong tube.
    engine::Sprite* tool = c.step == 1 ? s.usedTool1 : c.step == 2 ? s.usedTool4 : s.usedTool3;
    t.h.drag(Harness::centre(trayPicture), {320, 420}, 0.2);
    // Still hidden right after the release, because the picture returns only once the tool is
    // home; the 0.6 s step covers that trip.
    EXPECT_EQ(trayPicture->getOpacity(), 0);
    t.h.step(0.6);
    expectNear(tool->getPosition(), c.home);
    EXPECT_EQ(tool->getOpacity(), 0);
    EXPECT_EQ(trayPicture->getOpacity(), 255);
    expectNear(s.targetRingA->getPosition(), c.ring);
    EXPECT_TRUE(s.targetRingA->isVisible());
    // The flag still being set means the miss used nothing up and the same target can be tried
    // again.
    EXPECT_TRUE(c.step == 1 ? s.usedTool1Target1 : c.step == 2 ? s.tube1Active : s.tube2Active);
  }
}

TEST(HeartOperation, ScissorsCutWithTheirTwoFramesAndLeaveAfterTheFourthPoint) {
  Operation t;
  auto& s = *t.s;
  t.firstInstrumentDone();
  t.h.tap(Harness::centre(s.trayTool2));
  EXPECT_TRUE(s.scissorsActive);
  EXPECT_TRUE(s.scissors->isVisible());
  EXPECT_FALSE(s.trayTool2->isVisible());
  // This picture is hidden through its visibility and keeps a high opacity, unlike the pictures of
  // the dragged tools, which drop to opacity 0. Opacity alone would not tell that the scissors
  // were taken.
  EXPECT_EQ(s.trayTool2->getOpacity(), 250);
  EXPECT_FALSE(s.scissorsTarget1);  // armed only when the rings arrive
  t.h.step(1.0);
  EXPECT_TRUE(s.scissorsTarget1);
  expectNear(s.targetRingA->getPosition(), s.point(1));
  EXPECT_TRUE(s.targetRingA->isVisible());

  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    t.h.down(Harness::centre(s.scissors));
    t.h.move(play::scissorsPoint(&s));
    EXPECT_TRUE(s.cuts[k - 1]->isVisible());
    EXPECT_EQ(play::plays(t.h.audio(), "sounds/cut.mp3"), k);
    // The two frames share 0.6 s, so 0.2 s falls in the first half and 0.5 s in the second.
    t.h.step(0.2);
    EXPECT_EQ(s.scissors->getSpriteFrame().name, "s1.png");
    t.h.step(0.3);
    EXPECT_EQ(s.scissors->getSpriteFrame().name, "s2.png");
    // One cut leaves the left vessel whole; the second swaps it for its cut picture, and it stays
    // so for the later points.
    EXPECT_EQ(s.leftVesselCut->isVisible(), k >= 2);
    EXPECT_EQ(s.leftVessel->isVisible(), k < 2);
    t.h.up(play::scissorsPoint(&s));
    // Gives the rings time to reach the next point. It is skipped after the fourth cut so that the
    // wait measured below is still running.
    if (k < 4) t.h.step(0.6);
  }
  EXPECT_FALSE(s.scissorsActive);
  EXPECT_TRUE(s.rightVesselCut->isVisible());
  EXPECT_FALSE(s.rightVessel->isVisible());
  EXPECT_FALSE(s.targetRingA->isVisible());
  EXPECT_TRUE(s.tube1Active);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/hmm time to insert a small tube.wav"), 1);
  float x = s.scissors->getPositionX();
  // Counted from the fourth cut, this reaches 0.95 s, before the scissors start to leave; the
  // following 0.6 s reaches 1.55 s, when they are 700 to the left.
  t.h.step(0.45);
  EXPECT_FLOAT_EQ(s.scissors->getPositionX(), x);  // they wait 1 s
  t.h.step(0.6);
  EXPECT_NEAR(s.scissors->getPositionX(), x - 700, 0.01f);
  // Never returned: a touch where they were does nothing.
  t.h.drag({x, s.scissors->getPositionY()}, {320, 600}, 0.2);
  EXPECT_NEAR(s.scissors->getPositionX(), x - 700, 0.01f);
}

TEST(HeartOperation, AnimationNamesItsTwoFramesFromTheFormat) {
  Operation t;
  engine::Animation* a = t.s->Animation("s%d.png");
  ASSERT_EQ(a->frames().size(), 2u);
  EXPECT_EQ(a->frames()[0].name, "s1.png");
  EXPECT_EQ(a->frames()[1].name, "s2.png");
  EXPECT_FLOAT_EQ(a->getDuration(), 0.6f);
}

TEST(HeartOperation, TakenTubeFollowsATouchAnywhere) {
  Operation t;
  auto& s = *t.s;
  t.scissorsDone();
  t.h.tap(Harness::centre(s.trayTool3));
  EXPECT_TRUE(s.targetRingA->isVisible());
  expectNear(s.targetRingA->getPosition(), frac(0.132188f, 0.630418f));
  t.h.step(0.6);  // released on the tray: back home, the tray picture shows again
  EXPECT_EQ(s.trayTool3->getOpacity(), 255);
  t.h.tap(Harness::centre(s.trayTool3));
  Vec2 far{600, 900};
  t.h.down(far);  // nowhere near the tube, it still answers
  EXPECT_EQ(s.usedTool4->getTag(), 1);
  t.h.move({400, 500});
  expectNear(s.usedTool4->getPosition(), {400, 500});
  // Reaching the ring inserts the tube during the move, without a release, and arms the second
  // tube at once.
  t.h.move(s.targetRingA->getPosition());
  EXPECT_FALSE(s.tube1Active);
  EXPECT_TRUE(s.stud1->isVisible());
  EXPECT_FALSE(s.usedTool4->isVisible());
  EXPECT_TRUE(s.tube2Active);
  // Lifts the finger before play::tube begins a touch of its own.
  t.h.up(s.targetRingA->getPosition());
  play::tube(t.h, &s, 2);
  EXPECT_TRUE(s.stud2->isVisible());
  EXPECT_TRUE(s.creamReady);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/let me apply some empty septic cream.wav"), 1);
}

TEST(HeartOperation, TwoFingersInOneEventMoveTheTubeByTheFirstOnly) {
  Operation t;
  auto& s = *t.s;
  t.scissorsDone();
  t.h.tap(Harness::centre(s.trayTool3));
  t.h.step(0.6);  // back on the tray
  // Kept once, so the second finger rests on the very spot that would insert the tube if it were
  // followed.
  Vec2 ring = s.targetRingA->getPosition();
  t.h.touches(engine::TouchPhase::Began, {{1, Harness::centre(s.trayTool3)}, {2, ring}});
  t.h.touches(engine::TouchPhase::Moved, {{1, {400, 500}}, {2, ring}});
  expectNear(s.usedTool4->getPosition(), {400, 500});
  EXPECT_TRUE(s.tube1Active);  // the second finger on the ring counts for nothing
  EXPECT_FALSE(s.stud1->isVisible());
  t.h.touches(engine::TouchPhase::Ended, {{1, {400, 500}}, {2, ring}});
  t.h.step(0.6);
  expectNear(s.usedTool4->getPosition(), frac(0.508438f, 0.146875f));
}

TEST(HeartOperation, CreamTakesFourTapsAndIgnoresTapsWhileItRuns) {
  Operation t;
  auto& s = *t.s;
  t.tubesDone();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // The first instrument has already sparkled too, so each cream is checked by the increase and
    // not by a total.
    int sparkles = play::plays(t.h.audio(), "sounds/sparkle.wav");
    t.h.tap(Harness::centre(s.trayTool5));
    EXPECT_EQ(s.creamCount, n);
    EXPECT_FALSE(s.creamReady);
    t.h.step(1.0);
    // This tap must be dropped, not saved for later: a saved one would put creamCount ahead of n
    // in the next round.
    t.h.tap(Harness::centre(s.trayTool5));  // while the tube works
    EXPECT_EQ(s.creamCount, n);
    t.h.step(1.6);
    EXPECT_GT(s.creams[n - 1]->getOpacity(), 0);
    t.h.step(0.5);
    EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), sparkles + 1);
    expectNear(s.completionBurst->getPosition(), s.point(n));
    if (n < 4) {
      EXPECT_TRUE(play::waitFor(t.h, [&] { return s.creamReady; }, 1.2, "the cream tube"));
      EXPECT_EQ(s.cuts[n - 1]->getOpacity(), 0);
      EXPECT_FLOAT_EQ(s.trayTool5->getRotation(), 0);
    }
  }
  // The fifth tap does nothing; the stitching follows 4 s after the fourth.
  t.h.tap(Harness::centre(s.trayTool5));
  // The steps since the fourth tap add up to 3.1 s, so the operation is still on top here; one
  // more second makes 4.1 s, just past the change to the stitching.
  EXPECT_EQ(s.creamCount, 4);
  EXPECT_TRUE(t.heartbeatPlaying());
  EXPECT_EQ(t.h.top(), "HeartOperationScene");
  t.h.step(1.0);
  EXPECT_EQ(t.h.top(), "StichingScene");
  EXPECT_FALSE(t.heartbeatPlaying());
}

// The child sees the cure come: the healed heart shows more with every cream (so the
// creams do not run on an unchanging picture) and fills the heart's place, drawn, before
// the scene moves on.
TEST(HeartOperation, TheHeartLooksWellBeforeTheStitching) {
  Operation t;
  auto& s = *t.s;
  t.tubesDone();
  // A point inside the sick heart, turned into screen coordinates so that the same pixel can be
  // compared before and after the cure.
  const Vec2 middle = s.heart->convertToWorldSpace({150, 110});
  t.h.render();
  const uint32_t sick = t.h.pixel(middle.x, middle.y);
  // Below any opacity, so the first comparison passes even if the healed heart starts fully
  // transparent.
  int before = -1;
  for (int n = 1; n <= 4; ++n) {
    // The second tube leaves the cream ready, so only the later creams have to wait for it.
    if (n > 1) {
      ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamReady; }, 6, "the cream tube"));
    }
    EXPECT_GT(s.healedHeart->getOpacity(), before) << n;
    EXPECT_LT(s.healedHeart->getOpacity(), 255) << n;
    before = s.healedHeart->getOpacity();
    t.h.tap(Harness::centre(s.trayTool5));
  }
  // Half a second short of the change to the stitching: the healed heart must be fully opaque by
  // now, with time left to watch it beat.
  t.h.step(3.5);
  ASSERT_EQ(t.h.top(), "HeartOperationScene");
  EXPECT_EQ(s.healedHeart->getOpacity(), 255);
  t.h.render();
  EXPECT_NE(t.h.pixel(middle.x, middle.y), sick);
  // Whole, it beats, never shrinking below its size, where the sick heart would peek out.
  float largest = 1;
  // Thirty steps of 1/30 s would last a second, longer than the scene has left, so the name check
  // is what normally ends the loop.
  for (int i = 0; i < 30 && t.h.top() == "HeartOperationScene"; ++i) {
    t.h.step(1.0 / 60 * 2);
    EXPECT_GE(s.healedHeart->getScaleX(), 1.0f);
    largest = std::max(largest, s.healedHeart->getScaleX());
  }
  EXPECT_GT(largest, 1.03f);
}

TEST(HeartOperation, PlaysThroughToTheStitching) {
  Operation t;
  ASSERT_TRUE(play::heartOperation(t.h));
  // The stitching takes the operation's place over the bottom scene; it is not pushed on top of
  // it.
  EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", "StichingScene"}));
  EXPECT_TRUE(t.h.audio().playingEffects().empty());
}

TEST(HeartOperation, BackKeyRebuildsTheIncisionAndStopsTheHeartbeatAtAnyMoment) {
  // Each moment leaves something different unfinished: nothing yet, a held tool, scissors waiting
  // to slide out, or the stitching about to start.
  enum Moment { AtOnce, Dragging, ScissorsLeaving, LastCreamRunning };
  for (Moment m : {AtOnce, Dragging, ScissorsLeaving, LastCreamRunning}) {
    SCOPED_TRACE(m);
    Operation t;
    auto& s = *t.s;
    if (m == Dragging) {
      t.h.down(Harness::centre(s.trayTool1));
      t.h.move({300, 400});
    } else if (m == ScissorsLeaving) {
      t.firstInstrumentDone();
      t.takeScissors();
      // Stops short of the 1.6 s that scissorsDone adds, so the back key arrives while the
      // scissors are still due to leave.
      for (int i = 0; i < 4; ++i) play::scissorsCut(t.h, &s);
    } else if (m == LastCreamRunning) {
      t.tubesDone();
      for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamReady; }, 5, "the cream tube"));
        t.h.tap(Harness::centre(s.trayTool5));
      }
      t.h.step(3.5);  // the stitching is due half a second later
    }
    t.h.back();
    // One frame is enough to start the cross-fade, and the heartbeat must already be silent then,
    // not only when the fade ends.
    t.h.frames(1);
    EXPECT_EQ(t.h.top(), "BodyCutScene");
    EXPECT_TRUE(engine::Director::instance().isInTransition());  // the cross-fade
    EXPECT_FALSE(t.heartbeatPlaying());
    // Outlasts the cross-fade and also the half second after which the stitching was due, so the
    // stack check shows that the pending change never took over.
    t.h.step(1.1);
    EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", "BodyCutScene"}));
    auto* fresh = t.h.scene<BodyCutScene>();
    ASSERT_NE(fresh, nullptr);
    // The incision starts from its beginning, with no swab showing, and is not resumed where the
    // player left it.
    EXPECT_EQ(fresh->swabOverlay->getOpacity(), 0);
    EXPECT_FALSE(t.heartbeatPlaying());
  }
}
