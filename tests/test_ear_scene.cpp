// The ear treatment, played through the harness with real input aimed where the tools'
// working points are drawn: water, cleaner, laser, picker and cream in turn, the thought
// bubble, the bar, the loops and the exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/EarScene.h"
#include "scenes/MainScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The treatment as the dialogue starts it: pushed over a stand-in for the dialogue.
struct Ear : play::Pushed<EarScene> {
  Ear() : Pushed(3) {}
  // The whole path is compared, folder and extension included, so a short name such as "drink"
  // would find nothing.
  bool loopPlaying(const std::string& file) {
    auto playing = h.audio().playingEffects();
    return std::find(playing.begin(), playing.end(), file) != playing.end();
  }
  // Looks at no file name, so a false result also rules out a loop left under a path the test did
  // not think of.
  bool anyLoop() { return !h.audio().playingEffects().empty(); }
};

}  // namespace

TEST(EarTreatment, PlaysThroughAndPopsBackToTheDialogue) {
  Ear t;
  ASSERT_NE(t.s, nullptr);
  ASSERT_TRUE(play::earTreatment(t.h));
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"Scene"});
  EXPECT_FALSE(t.anyLoop());
}

namespace {
using play::frac;
void expectNear(Vec2 got, Vec2 want) { play::expectNear(got, want, 0.5f); }
}  // namespace

TEST(EarTreatment, StartsWithTheWaterAndAsksForTheInterstitialAfterOneSecond) {
  Ear t;
  auto& s = *t.s;
  EXPECT_EQ(MainScene::thinkcount, 1);
  EXPECT_TRUE(s.waterActive);
  EXPECT_EQ(s.waterTool->getOpacity(), 255);
  // Opacity tells a tool's state in this scene: 255 for the one whose turn it is, 100 for those
  // waiting or done.
  for (Sprite* later : {s.cleanerTool, s.laserTool, s.pickerTool, s.creamTool}) EXPECT_EQ(later->getOpacity(), 100);
  EXPECT_FALSE(s.doneButton->isVisible());
  EXPECT_FALSE(s.completionBurst->isActive());
  EXPECT_TRUE(t.h.host().interstitials.empty());
  // Sampled before time moves, so the wandering check below covers 1.05 + 2.5 = 3.55 s of drift.
  Vec2 germ = s.germs[0]->getPosition();
  t.h.step(1.05);
  EXPECT_EQ(t.h.host().interstitials, std::vector<std::string>{"mid"});
  t.h.step(2.5);
  EXPECT_GT((s.germs[0]->getPosition() - germ).length(), 20.0f);  // the germs wander
}

TEST(EarTreatment, ToolsOfLaterStepsIgnoreTouchesUntilTheirStepStarts) {
  Ear t;
  auto& s = *t.s;
  for (Sprite* tool : {s.cleanerTool, s.laserTool, s.pickerTool, s.creamTool}) {
    Vec2 home = tool->getPosition();
    t.h.drag(home, {320, 600}, 0.2);
    // Compared exactly, not through expectNear: a tool that was never picked up has no glide home
    // and must not have shifted at all.
    EXPECT_EQ(tool->getPosition(), home);
    EXPECT_NE(tool->getTag(), 1);
  }
  EXPECT_TRUE(s.waterActive);
  EXPECT_EQ(s.dirtPieces.size(), 5u);
  EXPECT_FALSE(t.anyLoop());
}

TEST(EarTreatment, WaterPoursFromTheSpoutForTwoAndAHalfSecondsThenTheCleanerStarts) {
  Ear t;
  auto& s = *t.s;
  // Dragged short of the ear the bottle goes home and can be taken again.
  t.h.drag(s.waterTool->getPosition(), {500, 300}, 0.2);
  // Leaves time for the glide home; the position is only checked once the bottle has come to rest.
  t.h.step(0.6);
  expectNear(s.waterTool->getPosition(), s.waterHome());
  EXPECT_TRUE(s.waterActive);

  t.h.down(s.waterTool->getPosition());
  Vec2 finger = play::earWaterPoint(&s, play::drawnPoint("ear_canal"));
  t.h.move(finger);
  // The step closes at the landing, not when the pour ends, so further moves over the ear cannot
  // start a second pour.
  EXPECT_FALSE(s.waterActive);
  EXPECT_TRUE(t.loopPlaying("sounds/drink.wav"));
  // The bottle is held 110 above the finger, which is why the helper works out a finger position
  // from the spout's target instead of aiming the finger at the ear itself.
  expectNear(s.waterTool->getPosition(), finger + Vec2(0, 110));
  t.h.step(1.1);
  EXPECT_EQ(s.waterSprite->getSpriteFrame().name, "3.png");
  // Lifting the finger 1.1 s into the pour does not cut it short: the cleaner still waits for the
  // full time.
  t.h.up(finger);
  // 1.1 + 1.3 = 2.4 s after the landing is just too early; the next 0.15 s brings it to 2.55 s,
  // past the 2.5 s mark.
  t.h.step(1.3);
  EXPECT_FALSE(s.cleanerActive);
  t.h.step(0.15);
  EXPECT_TRUE(s.cleanerActive);
  EXPECT_FALSE(t.anyLoop());
  EXPECT_FALSE(s.waterSprite->isVisible());
  EXPECT_EQ(s.cleanerTool->getOpacity(), 255);
  EXPECT_EQ(s.waterTool->getOpacity(), 100);
  EXPECT_EQ(MainScene::thinkcount, 2);
  t.h.step(0.6);
  expectNear(s.waterTool->getPosition(), s.waterHome());
}

TEST(EarTreatment, ARubReleasedHalfWayKeepsThePatchOpacityAndTheBar) {
  Ear t;
  auto& s = *t.s;
  ASSERT_TRUE(play::earWater(t.h, &s));
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.cleanerActive; }, 3, "the cleaner"));
  // Keep the pointer: a cleared patch leaves dirtPieces, and index 0 would then name a different
  // one.
  Sprite* patch = s.dirtPieces[0];
  t.h.down(Harness::centre(s.cleanerTool));
  EXPECT_TRUE(t.loopPlaying("sounds/cotton rub.mp3"));
  for (int i = 0; i < 25; ++i) {
    // Adding i % 2 shifts the target by one unit back and forth, so successive moves differ while
    // staying on the patch.
    t.h.move(play::earCleanerPoint(&s, patch->getPosition()) + Vec2(i % 2, 0));
    t.h.frames(1);
  }
  // A move takes 5 off the opacity: 25 moves take 125, leaving 130. The bar gains 0.3 a move, so
  // it stands at 7.5.
  EXPECT_EQ(patch->getOpacity(), 255 - 25 * 5);
  EXPECT_NEAR(s.progressBar->getPercentage(), 7.5f, 0.01f);
  t.h.up(s.cleanerTool->getPosition());
  EXPECT_FALSE(t.loopPlaying("sounds/cotton rub.mp3"));
  t.h.step(1.2);
  expectNear(s.cleanerTool->getPosition(), s.cleanerHome());
  // Checked again after the glide home: the release must neither restore the patch nor wind back
  // the bar.
  EXPECT_EQ(patch->getOpacity(), 130);
  EXPECT_NEAR(s.progressBar->getPercentage(), 7.5f, 0.01f);
  expectNear(s.barCover->getPosition(), frac(0.9f, 0.6f));  // the bar stays in for the step

  // Taken again, the patch goes on from where it was: 26 more moves clear it.
  t.h.down(Harness::centre(s.cleanerTool));
  // 130 left at 5 a move is exactly 26 moves, so the patch disappears on the last one; with the
  // first 25 that makes 51 for the full 255.
  for (int i = 0; i < 26; ++i) {
    t.h.move(play::earCleanerPoint(&s, patch->getPosition()) + Vec2(i % 2, 0));
    t.h.frames(1);
  }
  EXPECT_EQ(s.dirtPieces.size(), 4u);
  EXPECT_EQ(patch->getOpacity(), 0);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), 2);  // the water, then this patch
  expectNear(s.completionBurst->getPosition(), patch->getPosition());
  t.h.up(s.cleanerTool->getPosition());
}

TEST(EarTreatment, ASecondTouchDownOnTheCleanerLeavesNoRubLoopBehind) {
  Ear t;
  auto& s = *t.s;
  ASSERT_TRUE(play::earWater(t.h, &s));
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.cleanerActive; }, 3, "the cleaner"));
  // If the second press started a loop of its own, the first would have nothing left to stop it
  // when the fingers lift.
  play::twoFingersDownAndUp(t.h, Harness::centre(s.cleanerTool));
  EXPECT_FALSE(t.anyLoop());
}

TEST(EarTreatment, TheLastPatchEndsTheStepAndTheLaserFollowsOneSecondLater) {
  Ear t;
  auto& s = *t.s;
  ASSERT_TRUE(play::earWater(t.h, &s));
  ASSERT_TRUE(play::earCleaner(t.h, &s));
  EXPECT_FALSE(s.cleanerActive);
  EXPECT_FALSE(t.anyLoop());
  EXPECT_EQ(s.barCover->getTag(), 1);
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 100);
  // 0.9 s is still before the one-second delay and 0.9 + 0.15 = 1.05 s is just after it, which
  // pins the delay from both sides.
  t.h.step(0.9);
  EXPECT_FALSE(s.laserActive);
  t.h.step(0.15);
  EXPECT_TRUE(s.laserActive);
  EXPECT_EQ(s.laserTool->getOpacity(), 255);
  EXPECT_EQ(s.cleanerTool->getOpacity(), 100);
  // At 1.2 of the width the bar has slid out past the right edge; during the step it stood at 0.9.
  expectNear(s.barCover->getPosition(), frac(1.2f, 0.6f));
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/i need to put some laser light.wav"), 1);
}

TEST(EarTreatment, LaserBurnsEachPimpleOnceAndKeepsThemBurnedAcrossARelease) {
  Ear t;
  auto& s = *t.s;
  ASSERT_TRUE(play::earWater(t.h, &s));
  ASSERT_TRUE(play::earCleaner(t.h, &s));
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.laserActive; }, 2, "the laser"));
  // Held by pointer because a burned pimple is dropped from the list, while its sprite is still
  // needed for the tag, smoke and scale checks.
  Sprite* first = s.pimples[0];
  t.h.down(s.laserTool->getPosition());
  Vec2 finger = play::laserPoint(s.laserTool, s.laserLight, first->getPosition());
  t.h.move(finger);
  EXPECT_EQ(first->getTag(), 100);
  EXPECT_EQ(s.pimples.size(), 5u);
  expectNear(s.laserSmoke->getPosition(), first->getPosition());
  EXPECT_TRUE(s.laserSmoke->isActive());
  t.h.move(finger + Vec2(1, 0));  // the same place again burns nothing more
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/lazer.wav"), 1);
  EXPECT_NEAR(s.progressBar->getPercentage(), 15, 0.01f);
  // The beam is fully lit at 0.25 s and gone by 0.25 + 0.95 = 1.2 s, when the pimple has shrunk to
  // nothing.
  t.h.step(0.25);
  EXPECT_EQ(s.laserLight->getOpacity(), 255);
  t.h.step(0.95);
  EXPECT_FLOAT_EQ(first->getScale(), 0);
  EXPECT_EQ(s.laserLight->getOpacity(), 0);

  t.h.up(finger);
  t.h.step(0.6);
  expectNear(s.laserTool->getPosition(), frac(0.590625f, 0.147916f));
  EXPECT_EQ(s.pimples.size(), 5u);
  EXPECT_NEAR(s.progressBar->getPercentage(), 15, 0.01f);
  ASSERT_TRUE(play::earLaser(t.h, &s));
  EXPECT_FALSE(s.laserActive);
  // One burn before the release plus the five pimples that were left: a pimple burned twice would
  // push the count past 6.
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/lazer.wav"), 6);
  t.h.step(1.4);
  EXPECT_FALSE(s.pickerActive);
  t.h.step(0.15);
  EXPECT_TRUE(s.pickerActive);
  expectNear(s.laserTool->getPosition(), frac(0.590625f, 0.147916f));
  EXPECT_EQ(s.laserTool->getOpacity(), 100);
}

TEST(EarTreatment, PickerShowsItsClosedJawsForASecondPerGermAndEndsDimmed) {
  Ear t;
  auto& s = *t.s;
  // The order matters: a tool ignores touches until the step before it is finished.
  for (auto step : {&play::earWater, &play::earCleaner, &play::earLaser}) ASSERT_TRUE(step(t.h, &s));
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.pickerActive; }, 3, "the picker"));
  Sprite* germ = s.germs[1];
  // The germs wander: the jaws close on this one alone once no other is within their reach.
  auto alone = [&] {
    for (Sprite* other : s.germs) {
      Vec2 d = other->getPosition() - germ->getPosition();
      // The larger of the two axis distances is used, so this tests a square around the germ:
      // another at (79, 10) is too close, one at (80, 0) is not.
      if (other != germ && std::max(std::abs(d.x), std::abs(d.y)) < 80) return false;
    }
    return true;
  };
  ASSERT_TRUE(play::waitFor(t.h, alone, 8, "germ 2 on its own"));
  t.h.down(Harness::centre(s.pickerTool));
  t.h.move(play::earPickerPoint(&s, germ->getPosition()));
  EXPECT_EQ(germ->getTag(), 100);
  // One action left means the wandering was stopped before the fade began; two would have the germ
  // drifting while it fades.
  EXPECT_EQ(germ->getNumberOfRunningActions(), 1);  // its wandering stopped, it fades
  EXPECT_EQ(s.pickerTool->getOpacity(), 0);
  EXPECT_EQ(s.pickerClosed->getOpacity(), 255);
  EXPECT_NEAR(s.progressBar->getPercentage(), 25, 0.01f);
  t.h.step(0.5);
  EXPECT_EQ(germ->getOpacity(), 0);
  // 0.5 + 0.55 = 1.05 s after the catch, just past the second for which the closed jaws replace
  // the open picker.
  t.h.step(0.55);
  EXPECT_EQ(s.pickerTool->getOpacity(), 255);
  EXPECT_EQ(s.pickerClosed->getOpacity(), 0);
  t.h.up(s.pickerTool->getPosition());

  // The last catch's blink ends as the cream starts: the picker must stay dimmed.
  ASSERT_TRUE(play::earPicker(t.h, &s));
  EXPECT_FALSE(s.pickerActive);
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamActive; }, 2, "the cream"));
  t.h.step(0.1);
  EXPECT_EQ(s.pickerTool->getOpacity(), 100);
  EXPECT_EQ(s.pickerClosed->getOpacity(), 0);
  expectNear(s.pickerTool->getPosition(), s.pickerHome());
  // The count started at 1 with the water and was 2 at the cleaner, so the fifth tool brings it to
  // 5.
  EXPECT_EQ(MainScene::thinkcount, 5);
}

TEST(EarTreatment, CreamReArmsBetweenSpotsButNotAfterTheLastAndTheNextButtonWaits) {
  Ear t;
  auto& s = *t.s;
  for (auto step : {&play::earWater, &play::earCleaner, &play::earLaser, &play::earPicker})
    ASSERT_TRUE(step(t.h, &s));
  ASSERT_TRUE(play::waitFor(t.h, [&] { return s.creamActive; }, 2, "the cream"));
  Sprite* spot = s.sorePieces[2];
  t.h.down(Harness::centre(s.creamTool));
  t.h.move(play::creamPoint(s.creamTool, spot->getPosition()));
  // The step is closed while a dab is under way, so a move in that time cannot treat a second
  // spot; it opens again below.
  EXPECT_FALSE(s.creamActive);
  EXPECT_EQ(s.sorePieces.size(), 5u);
  expectNear(s.creamTool->getPosition(), spot->getPosition() + Vec2(100, 20));
  EXPECT_NEAR(s.progressBar->getPercentage(), 15, 0.01f);
  t.h.step(0.32);
  EXPECT_NEAR(s.creamTool->getRotation(), -60, 2);
  // 0.32 + 0.33 = 0.65 s, just past the re-arm due 0.6 s after the dab.
  t.h.step(0.33);
  EXPECT_TRUE(s.creamActive);
  EXPECT_EQ(spot->getOpacity(), 0);
  t.h.up(s.creamTool->getPosition());
  EXPECT_EQ(s.healedEar->getOpacity(), 0);  // the ear stays sore until the last spot

  ASSERT_TRUE(play::earCream(t.h, &s));
  EXPECT_TRUE(s.sorePieces.empty());
  // The tap where the button will be does nothing yet.
  t.h.tap(s.doneButton->getPosition());
  EXPECT_EQ(t.h.top(), "EarScene");
  t.h.step(1.0);
  EXPECT_FALSE(s.creamActive);  // the re-arm due 0.6 s after the last spot did not reopen the step
  Vec2 home = s.creamTool->getPosition();
  t.h.drag(home, {300, 500}, 0.2);
  EXPECT_EQ(s.creamTool->getPosition(), home);
  EXPECT_FALSE(s.doneButton->isVisible());
  t.h.step(0.4);
  EXPECT_TRUE(s.doneButton->isVisible());
  EXPECT_EQ(s.creamTool->getOpacity(), 100);
  EXPECT_EQ(s.healedEar->getOpacity(), 255);  // the cured ear has faded in
  t.h.tap(s.doneButton->getPosition());
  t.h.frames(1);
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"Scene"});
  EXPECT_GT(play::plays(t.h.audio(), "sounds/btn_click.wav"), 0);
}

TEST(EarTreatment, ThoughtBubbleFollowsTheStepsOnOneReusedNode) {
  Ear t;
  auto& s = *t.s;
  Sprite* bubble = s.thinkingBubble;
  // Counted before the first tool is used, as the baseline for the leak check at the end of the
  // test.
  const size_t children = s.getChildren().size();
  struct Step {
    ::testing::AssertionResult (*play)(Harness&, EarScene*);
    const char* picture;
  };
  const Step steps[] = {{&play::earWater, "thinkings/1.png"},  {&play::earCleaner, "thinkings/2.png"},
                        {&play::earLaser, "thinkings/3.png"},  {&play::earPicker, "thinkings/4.png"},
                        {&play::earCream, "thinkings/5.png"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.picture);
    ASSERT_TRUE(step.play(t.h, &s));
    // The same pointer after each step: a bubble created anew would leave the old one among the
    // children.
    EXPECT_EQ(s.thinkingBubble, bubble);
    EXPECT_EQ(bubble->getFile(), step.picture);
  }
  // Taken again while the bubble still shrinks from a release: it grows back in full.
  t.h.down(Harness::centre(s.creamTool));
  t.h.up(Harness::centre(s.creamTool));
  t.h.step(0.1);
  // Called 0.1 s into the shrink. If the shrink kept running beside the growth, the scale would
  // not settle at 1.
  s.showThinking(5);
  t.h.step(0.35);
  EXPECT_FLOAT_EQ(bubble->getScale(), 1);
  // Gives the last dab time to remove itself, as the child count would otherwise still include it.
  t.h.step(1);
  EXPECT_EQ(s.getChildren().size(), children);  // the dabs of cream came and went
}

TEST(EarTreatment, EveryWayOutStopsTheLoops) {
  enum Moment { Pouring, RubbingHeld, RubPressedTwice };
  for (Moment m : {Pouring, RubbingHeld, RubPressedTwice}) {
    SCOPED_TRACE(m);
    // A new scene for each moment, since the previous pass ended on the map.
    Ear t;
    auto& s = *t.s;
    t.h.down(s.waterTool->getPosition());
    t.h.move(play::earWaterPoint(&s, play::drawnPoint("ear_canal")));
    if (m != Pouring) {
      t.h.up(s.waterTool->getPosition());
      ASSERT_TRUE(play::waitFor(t.h, [&] { return s.cleanerActive; }, 3, "the cleaner"));
      // The fingers have separate ids, so the second press comes while the first is still down,
      // and only finger 1 goes on to rub.
      t.h.down(Harness::centre(s.cleanerTool), 1);
      if (m == RubPressedTwice) t.h.down(Harness::centre(s.cleanerTool), 2);
      t.h.move(play::earCleanerPoint(&s, s.dirtPieces[0]->getPosition()), 1);
    }
    // Guards the checks below: with no loop playing at this point they would pass without proving
    // anything.
    ASSERT_TRUE(t.anyLoop());
    t.h.back();
    t.h.frames(1);
    // Checked while the cross-fade is still running, so the loops have to stop as the exit begins,
    // not when the old scene is finally gone.
    EXPECT_FALSE(t.anyLoop());
    EXPECT_EQ(t.h.top(), "SelectionScene");
    EXPECT_TRUE(engine::Director::instance().isInTransition());  // the cross-fade
    // Longer than the 2.5 s pour, so when leaving in mid-pour the cleaner's start would fall due
    // within this wait.
    t.h.step(3);  // nothing due in the old scene starts again
    EXPECT_FALSE(t.anyLoop());
    EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
  }
}
