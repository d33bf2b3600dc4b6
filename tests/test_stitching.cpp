// The stitching, played through the harness with real input: four stitches with the
// pull, the bandage, the next button back to the dialogue, and the Back key. Also the
// whole treatment chain from the incision to the pop.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Vec2;

namespace {

// The stitching over a stand-in for the dialogue, with the dialogue's music playing.
struct Stitching : play::Pushed<StichingScene> {
  explicit Stitching(int part = 2) : Pushed(part) {}
  void ready() { ASSERT_TRUE(play::waitFor(h, [&] { return s->needleActive; }, 3, "the needle")); }
  void stitchesDone() {
    ready();
    for (int i = 0; i < 4; ++i) play::stitch(h, s);
  }
};

using play::frac;
using play::expectNear;

}  // namespace

TEST(Stitching, NeedleWaitsTwoSecondsForTheVoiceLine) {
  Stitching t;
  auto& s = *t.s;
  EXPECT_EQ(StichingScene::stitchesDone(), 0);
  t.h.drag(Harness::centre(s.needle), play::stitchPoint(&s), 0.2);
  EXPECT_EQ(s.wound->getOpacity(), 255);
  expectNear(s.needle->getPosition(), frac(0.38125f, 0.18698f));
  EXPECT_TRUE(play::waitFor(t.h, [&] { return s.needleActive; }, 2, "the needle"));
  EXPECT_TRUE(s.stitchArmed1);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/time to stitch the scar precisly.wav"), 1);
  t.h.step(1.0);
  EXPECT_LT(s.needle->getScale(), 0.9f);  // pulsing
  t.h.down(Harness::centre(s.needle));
  EXPECT_EQ(s.needle->getTag(), 1);
  EXPECT_FLOAT_EQ(s.needle->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(s.needle->getScaleY(), 1.0f);
}

TEST(Stitching, EachStitchCountsDuringTheDragAndMovesTheTarget) {
  Stitching t;
  t.ready();
  auto& s = *t.s;
  struct Case {
    int k;
    float nextTargetY;  // where the target goes once stitch k is counted
  };
  const Case cases[] = {{1, 0.633647f}, {2, 0.54948f}, {3, 0.447188f}};
  engine::Sprite* stages[5] = {s.wound, s.stitchStage1, s.stitchStage2, s.stitchStage3, s.stitchStage4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Vec2 target = s.stitchTarget->getPosition();
    t.h.down(Harness::centre(s.needle));
    t.h.move(play::stitchPoint(&s));  // probe 160 left of and 10 below the needle
    EXPECT_FALSE(s.needleActive);
    EXPECT_EQ(play::plays(t.h.audio(), "sounds/stitch.wav"), c.k);
    Vec2 hitAt = s.needle->getPosition();
    t.h.step(0.52);  // an action started between frames gets its first time a frame later
    EXPECT_NEAR(s.needle->getPositionX(), hitAt.x - 150, 0.5f);  // the pull
    EXPECT_NEAR(s.needle->getRotation(), 30, 0.5f);
    EXPECT_EQ(stages[c.k]->getOpacity(), 0);
    t.h.step(0.52);  // finger still down
    EXPECT_EQ(stages[c.k - 1]->getOpacity(), 0);
    EXPECT_EQ(stages[c.k]->getOpacity(), 255);
    EXPECT_EQ(StichingScene::stitchesDone(), c.k);
    expectNear(s.completionBurst->getPosition(), target);
    expectNear(s.stitchTarget->getPosition(), frac(0.488802f, c.nextTargetY));
    t.h.up(play::stitchPoint(&s));
    t.h.step(0.6);
    expectNear(s.needle->getPosition(), hitAt + Vec2(50, 0));  // stays where the stitch left it
  }
}

TEST(Stitching, NeedleReleasedAwayReturnsAndCanBeTakenOnlyOnceBack) {
  Stitching t;
  t.ready();
  auto& s = *t.s;
  Vec2 away{320, 350};
  t.h.drag(Harness::centre(s.needle), away, 0.2);
  EXPECT_FALSE(s.needleActive);
  t.h.frames(10);
  t.h.down(Harness::centre(s.needle));  // on its way: not taken
  EXPECT_EQ(s.needle->getTag(), 0);
  t.h.up(Harness::centre(s.needle));
  t.h.step(0.4);
  expectNear(s.needle->getPosition(), frac(0.38125f, 0.18698f));
  EXPECT_TRUE(s.needleActive);
  EXPECT_TRUE(s.stitchArmed1);
  EXPECT_EQ(s.wound->getOpacity(), 255);
  t.h.drag(Harness::centre(s.needle), play::stitchPoint(&s), 0.2);
  EXPECT_FALSE(s.stitchArmed1);
}

TEST(Stitching, FourthStitchDimsTheNeedleAndMakesTheBandagePulse) {
  Stitching t;
  t.stitchesDone();
  auto& s = *t.s;
  EXPECT_EQ(s.stitchStage4->getOpacity(), 255);
  EXPECT_EQ(s.stitchStage3->getOpacity(), 0);
  EXPECT_FALSE(s.needleActive);
  EXPECT_EQ(s.needle->getOpacity(), 100);
  EXPECT_FALSE(s.stitchTarget->isVisible());
  expectNear(s.stitchTarget->getPosition(), frac(0.488802f, 0.734897f));
  EXPECT_TRUE(s.bandageActive);
  EXPECT_EQ(s.bandageRoll->getOpacity(), 255);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/i shall put on some bandage.wav"), 1);
  t.h.step(1.05);
  expectNear(s.needle->getPosition(), frac(0.40125f, 0.18698f));
  EXPECT_LT(s.bandageRoll->getScale(), 0.9f);
  // The needle stays unusable.
  t.h.drag(Harness::centre(s.needle), {320, 500}, 0.2);
  expectNear(s.needle->getPosition(), frac(0.40125f, 0.18698f));
}

TEST(Stitching, BandageDroppedElsewhereGoesBackThenUnrollsOnTheTarget) {
  Stitching t;
  t.stitchesDone();
  auto& s = *t.s;
  t.h.step(1.0);  // mid-pulse
  t.h.down(Harness::centre(s.bandageRoll));
  EXPECT_EQ(s.bandageRoll->getTag(), 1);
  EXPECT_FLOAT_EQ(s.bandageRoll->getScaleX(), 1.0f);  // the pulse stops at full size on both axes
  EXPECT_FLOAT_EQ(s.bandageRoll->getScaleY(), 1.0f);
  t.h.move({150, 300});
  t.h.up({150, 300});
  EXPECT_TRUE(s.stitchTarget->isVisible());
  t.h.step(0.6);
  expectNear(s.bandageRoll->getPosition(), frac(0.771042f, 0.147917f));
  EXPECT_TRUE(s.bandageActive);
  EXPECT_FLOAT_EQ(s.bandageStrip->getScaleY(), 0);

  play::bandage(t.h, &s);
  EXPECT_FALSE(s.bandageActive);
  EXPECT_FALSE(s.stitchTarget->isVisible());
  t.h.step(1.95);  // the roll runs down over the wound as the strip unrolls
  EXPECT_NEAR(s.bandageRoll->getPositionX(), 0.46875f * 640, 0.01f);
  EXPECT_NEAR(s.bandageRoll->getPositionY(), 0.407227f * 960, 10);
  EXPECT_GT(s.bandageStrip->getScaleY(), 0.95f);
  EXPECT_FALSE(s.doneButton->isVisible());
  EXPECT_EQ(s.happyFace->getOpacity(), 0);  // brave until the bandage is on
  t.h.step(0.1);
  EXPECT_FLOAT_EQ(s.bandageStrip->getScaleY(), 1.0f);
  EXPECT_TRUE(s.doneButton->isVisible());
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/aha everything is perfect now.wav"), 1);
  expectNear(s.completionBurst->getPosition(), s.bandageStrip->getPosition() - Vec2(0, 250));
  EXPECT_EQ(s.bandageRoll->getOpacity(), 150);
  t.h.step(0.6);
  expectNear(s.bandageRoll->getPosition(), frac(0.771042f, 0.147917f));
  EXPECT_EQ(s.happyFace->getOpacity(), 255);  // then the patient beams
}

TEST(Stitching, NextButtonStopsTheMusicAndPopsBackToTheDialogueOnce) {
  Stitching t;
  EXPECT_FALSE(t.h.audio().music.empty());  // left playing by the title
  auto& s = *t.s;
  t.h.tap(s.doneButton->getPosition());  // hidden: nothing
  EXPECT_EQ(t.h.top(), "StichingScene");
  t.stitchesDone();
  play::bandage(t.h, &s);
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.doneButton->isVisible(); }, 3, "the next button"));
  EXPECT_FALSE(t.h.audio().music.empty());
  // Two taps before the next frame pop only this scene.
  t.h.down(s.doneButton->getPosition());
  t.h.up(s.doneButton->getPosition());
  t.h.down(s.doneButton->getPosition());
  t.h.up(s.doneButton->getPosition());
  t.h.frames(1);
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"Scene"});
  EXPECT_TRUE(t.h.audio().music.empty());
}

TEST(Stitching, BackKeyRestartsTheOperationOfThePatient) {
  struct Case {
    int part;
    const char* next;
  };
  for (const Case& c : {Case{2, "HeartOperationScene"}, Case{4, "LungScene"}}) {
    SCOPED_TRACE(c.next);
    Stitching t(c.part);
    t.ready();
    play::stitch(t.h, t.s);
    t.h.back();
    EXPECT_EQ(t.h.top(), c.next);
    t.h.frames(1);
    EXPECT_TRUE(engine::Director::instance().isInTransition());  // the cross-fade
    t.h.back();  // no second exit while it runs
    t.h.step(1.1);
    EXPECT_EQ(t.h.stack().size(), 2u);
  }
}

TEST(TreatmentChain, IncisionHeartAndStitchingPlayThroughToTheDialogue) {
  Harness h;
  SelectionScene::selectedPart = 2;
  play::pushOverDialogue(h, &BodyCutScene::scene);
  ASSERT_TRUE(play::bodyCut(h));
  EXPECT_EQ(h.stack(), (std::vector<std::string>{"Scene", "HeartOperationScene"}));
  ASSERT_TRUE(play::heartOperation(h));
  EXPECT_EQ(h.stack(), (std::vector<std::string>{"Scene", "StichingScene"}));
  ASSERT_TRUE(play::stitching(h));
  EXPECT_EQ(h.stack(), std::vector<std::string>{"Scene"});
  EXPECT_TRUE(h.audio().playingEffects().empty());
  EXPECT_TRUE(h.audio().music.empty());
}
