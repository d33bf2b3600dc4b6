// The lung surgery, played through the harness with real input aimed where the tools'
// working points are drawn: the suction pump, the laser on ten bumps with their marks,
// the cream on ten spots while the healthy lung fades in, the bar, the loops and the exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/BodyCutScene.h"
#include "scenes/LungScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The surgery as the incision leaves it: over a stand-in for the dialogue.
struct Lung : play::Pushed<LungScene> {
  Lung() : Pushed(4) {}
  bool anyLoop() { return !h.audio().playingEffects().empty(); }
  // Holds the pump with its nozzle on the dirt for `moves` moves; the finger stays down.
  void suck(int moves) {
    // The press lands wherever the pump is now, so repeated calls carry on from the last one, even
    // with no release in between.
    h.down(s->pumpTool->getPosition());
    for (int i = 0; i < moves; ++i) {
      // The target is worked out again for each move, and the one-point wobble keeps two moves in
      // a row from asking for the same spot.
      h.move(play::pumpPoint(s, s->dirtPatch->getPosition()) + Vec2(i % 2, 0));
      h.frames(1);
    }
  }
  // Burns the bumps with the given tags in that order, finger kept down.
  void burn(std::initializer_list<int> tags) {
    h.down(s->laserTool->getPosition());
    h.frames(1);
    for (int tag : tags) {
      // Aimed by the laser's light, not by the finger, and worked out afresh for each bump because
      // the tool has moved since the last one.
      h.move(play::laserPoint(s->laserTool, s->laserLight, s->place(tag)));
      h.frames(1);
    }
  }
  // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper: the
  // calling test still runs on.
  void laserDone() {
    ASSERT_TRUE(play::lungSuction(h, s));
    ASSERT_TRUE(play::lungLaser(h, s));
  }
};

using play::frac;
void expectNear(Vec2 got, Vec2 want) { play::expectNear(got, want, 0.5f); }

}  // namespace

TEST(LungTreatment, PlaysThroughToTheStitching) {
  Lung t;
  ASSERT_NE(t.s, nullptr);
  t.h.step(1.05);
  EXPECT_EQ(t.h.host().interstitials, std::vector<std::string>{"last"});
  ASSERT_TRUE(play::lungTreatment(t.h));
  EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", "StichingScene"}));
  EXPECT_FALSE(t.anyLoop());
}

TEST(LungTreatment, TheSprayLeavesTheDrawnNozzle) {
  Lung t;
  auto& s = *t.s;
  // The spray's position is local to the pump, so both points are converted to world space before
  // they are compared.
  Vec2 spray = s.pumpTool->convertToWorldSpace(s.showerParticle->getPosition());
  expectNear(spray, s.pumpTool->convertToWorldSpace(play::drawnPoint("pump_nozzle")));
  t.suck(1);
  EXPECT_TRUE(s.showerParticle->isActive());
}

TEST(LungTreatment, SuctionReleasedHalfWayStopsAndResumesFromTheDirtLeft) {
  Lung t;
  auto& s = *t.s;
  t.suck(100);
  EXPECT_TRUE(s.pumping);
  // Each move takes 1 off the dirt's opacity and adds 0.4 to the bar: 100 moves give 255 - 100 =
  // 155 and 40 percent.
  EXPECT_EQ(s.dirtPatch->getOpacity(), 155);
  EXPECT_NEAR(s.progressBar->getPercentage(), 40, 0.05f);
  t.h.up(s.pumpTool->getPosition());
  EXPECT_FALSE(t.anyLoop());
  EXPECT_FALSE(s.showerParticle->isActive());
  t.h.step(0.6);
  expectNear(s.pumpTool->getPosition(), s.pumpHome());
  EXPECT_EQ(s.dirtPatch->getOpacity(), 155);
  EXPECT_NEAR(s.progressBar->getPercentage(), 40, 0.05f);

  t.suck(150);
  // The bar fills before the dirt is gone: at 250 moves 5 of the opacity is left and the step is
  // still open. It is the dirt reaching 0, at move 255, that closes it.
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 100);  // full after 250 moves
  EXPECT_EQ(s.dirtPatch->getOpacity(), 5);
  EXPECT_TRUE(s.pumpActive);
  // Presses again with the finger still down from the 150 moves, so the end of the step must
  // silence the loop without any release.
  t.suck(5);
  EXPECT_FALSE(s.pumpActive);
  EXPECT_FALSE(s.pumping);
  EXPECT_FALSE(t.anyLoop());
  EXPECT_TRUE(s.laserActive);
  EXPECT_TRUE(s.okMarksPending);
  EXPECT_EQ(s.pumpTool->getOpacity(), 100);
  EXPECT_EQ(s.laserTool->getOpacity(), 255);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/i need to put some laser light.wav"), 1);
  // The finger has not been lifted, so the pump goes home because its step ended, not because it
  // was let go.
  t.h.step(0.6);
  expectNear(s.pumpTool->getPosition(), s.pumpHome());
  // Its step over, the pump no longer answers.
  t.h.down(s.pumpTool->getPosition());
  EXPECT_FALSE(s.pumping);
  EXPECT_FALSE(t.anyLoop());
}

TEST(LungTreatment, ASecondTouchDownOnThePumpLeavesNoSuctionLoopBehind) {
  Lung t;
  auto& s = *t.s;
  play::twoFingersDownAndUp(t.h, s.pumpTool->getPosition());
  EXPECT_FALSE(t.anyLoop());
}

TEST(LungTreatment, TheLaserBarSlidesInEvenWhileTheSuctionBarStillSlidesOut) {
  Lung t;
  auto& s = *t.s;
  // 255 moves clear the dirt from full opacity in a single hold, the shortest way to the laser
  // step.
  t.suck(255);
  ASSERT_TRUE(s.laserActive);
  t.h.up(s.pumpTool->getPosition());
  t.burn({3});  // at once, the suction's bar still on its way out
  // One bump of ten is worth 10 percent.
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 10);
  t.h.step(1.1);
  // After 1.1 s both slides have had time to end. The cover must rest at its shown place and the
  // bar keep its 10, so the earlier slide-out may neither win nor reset the new step.
  expectNear(s.barCover->getPosition(), frac(0.9f, 0.6f));
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 10);
}

TEST(LungTreatment, MarksShowAtTheFirstLaserTouchOnlyAndEachBurnScalesItsOwnMark) {
  Lung t;
  auto& s = *t.s;
  t.suck(255);
  t.h.up(s.pumpTool->getPosition());
  t.h.down(s.laserTool->getPosition());
  for (Sprite* mark : s.okMarks) EXPECT_TRUE(mark->isVisible());
  t.h.up(s.laserTool->getPosition());
  for (Sprite* mark : s.okMarks) EXPECT_FALSE(mark->isVisible());
  // Time for the laser to glide home before it is picked up again.
  t.h.step(0.6);
  t.h.down(s.laserTool->getPosition());
  for (Sprite* mark : s.okMarks) EXPECT_FALSE(mark->isVisible());
  t.h.up(s.laserTool->getPosition());
  t.h.step(0.6);

  // Burned out of list order, each bump's own mark is the one that goes.
  t.burn({2, 1, 7});
  for (int tag = 1; tag <= 10; ++tag) {
    SCOPED_TRACE(tag);
    Sprite* mark = s.markFor(tag);
    ASSERT_NE(mark, nullptr);
    // Comparing the two conditions checks both directions: marks 1, 2 and 7 are at scale 0 and the
    // other seven are not.
    EXPECT_EQ(mark->getScale() == 0, tag == 1 || tag == 2 || tag == 7);
  }
  // A burned bump leaves its list, but its mark stays in okMarks, because the cream step uses the
  // same ten marks again.
  EXPECT_EQ(s.bumps.size(), 7u);
  EXPECT_EQ(s.okMarks.size(), 10u);
}

TEST(LungTreatment, TheLastBumpOpensTheCreamAndTheLaserRetires) {
  Lung t;
  t.laserDone();
  auto& s = *t.s;
  EXPECT_FALSE(s.laserActive);
  EXPECT_TRUE(s.creamActive);
  EXPECT_EQ(s.creamTool->getOpacity(), 255);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/let me apply some empty septic cream.wav"), 1);
  for (Sprite* mark : s.okMarks) {
    EXPECT_FALSE(mark->isVisible());
    // Exactly one action each, so no earlier action is still running beside the new pulse.
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1);  // pulsing again
  }
  t.h.step(1.6);
  expectNear(s.laserTool->getPosition(), frac(0.504687f, 0.180208f));
  EXPECT_EQ(s.laserTool->getOpacity(), 100);
}

TEST(LungTreatment, CreamFadesEachSpotsOwnMarkAndRaisesTheHealthyLung) {
  Lung t;
  t.laserDone();
  auto& s = *t.s;
  // Fetched before any cream is applied, since a creamed spot's mark drops out of okMarks.
  Sprite* mark9 = s.markFor(9);
  Sprite* mark4 = s.markFor(4);
  t.h.down(Harness::centre(s.creamTool));
  for (Sprite* mark : s.okMarks) EXPECT_TRUE(mark->isVisible());
  for (int tag : {9, 4}) {
    // The tool takes one spot at a time, so the next move waits until the cream is active again.
    ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamActive; }, 1, "the cream"));
    t.h.move(play::creamPoint(s.creamTool, s.place(tag)));
    t.h.frames(1);
  }
  t.h.step(0.4);
  EXPECT_EQ(mark9->getOpacity(), 0);
  EXPECT_EQ(mark4->getOpacity(), 0);
  for (Sprite* mark : s.okMarks) EXPECT_EQ(mark->getOpacity(), 255) << mark->getTag();
  EXPECT_EQ(s.okMarks.size(), 8u);
  EXPECT_EQ(s.backBumps.size(), 8u);
  // Each spot adds 25 to the healthy lung's opacity and 10 percent to the bar, so two spots make
  // 50 and 20.
  EXPECT_EQ(s.lungOk->getOpacity(), 50);
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 20);
  t.h.up(s.creamTool->getPosition());
  for (Sprite* mark : s.okMarks) EXPECT_FALSE(mark->isVisible());
  t.h.step(0.6);
  expectNear(s.creamTool->getPosition(), frac(0.835937f, 0.102083f));
}

TEST(LungTreatment, TheLastSpotSetsTheLungAndTheStepStaysClosed) {
  Lung t;
  t.laserDone();
  auto& s = *t.s;
  t.h.down(Harness::centre(s.creamTool));
  for (int tag = 1; tag <= 10; ++tag) {
    ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamActive; }, 1, "the cream"));
    if (tag == 10) {
      // Nine spots at 25 make 225. The tenth must set the full 255, where another 25 would stop at
      // 250.
      EXPECT_EQ(s.lungOk->getOpacity(), 225);
    }
    t.h.move(play::creamPoint(s.creamTool, s.place(tag)));
    t.h.frames(1);
  }
  EXPECT_EQ(s.lungOk->getOpacity(), 255);
  EXPECT_TRUE(s.backBumps.empty());
  t.h.up(s.creamTool->getPosition());
  t.h.tap(s.doneButton->getPosition());  // not shown yet
  EXPECT_EQ(t.h.top(), "LungScene");
  t.h.step(1.0);
  // Between spots the cream is active again within a second; after the last one it must still be
  // off by then.
  EXPECT_FALSE(s.creamActive);
  Vec2 home = s.creamTool->getPosition();
  // A drag starting right on the tool must leave it where it is, which shows that the closed step
  // ignores touches.
  t.h.drag(home, {300, 500}, 0.2);
  EXPECT_EQ(s.creamTool->getPosition(), home);
  t.h.step(1.4);
  EXPECT_TRUE(s.doneButton->isVisible());
  EXPECT_EQ(s.creamTool->getOpacity(), 100);
  t.h.tap(s.doneButton->getPosition());
  t.h.step(1.1);
  EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", "StichingScene"}));
}

TEST(LungTreatment, BackKeyRebuildsTheIncisionAndStopsTheSuctionAtAnyMoment) {
  enum Moment { AtOnce, SuctionHeld, Lasering, Creaming };
  for (Moment m : {AtOnce, SuctionHeld, Lasering, Creaming}) {
    SCOPED_TRACE(m);
    // A fresh surgery for each moment, so nothing carries over from the case before.
    Lung t;
    auto& s = *t.s;
    if (m == SuctionHeld) t.suck(30);
    if (m == Lasering) {
      t.suck(255);
      t.h.up(s.pumpTool->getPosition());
      t.burn({1});
    }
    if (m == Creaming) {
      t.laserDone();
      t.h.down(Harness::centre(s.creamTool));
      t.h.move(play::creamPoint(s.creamTool, s.place(5)));
    }
    // Also proves that the held pump really has a loop playing, without which the silence checked
    // after the back key would mean nothing.
    EXPECT_EQ(t.anyLoop(), m == SuctionHeld);
    t.h.back();
    t.h.frames(1);
    EXPECT_FALSE(t.anyLoop());
    EXPECT_EQ(t.h.top(), "BodyCutScene");
    // The silence is checked twice, here during the transition and again 3 s later, so a loop may
    // neither outlast the key press nor start up afterwards.
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    t.h.step(3);
    EXPECT_FALSE(t.anyLoop());
    EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", "BodyCutScene"}));
  }
}
