// The incision, played through the harness with real input: the four ordered steps, the
// counted moves, the retractors' homes, the opening zoom and the exits.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "scenes/BodyCutScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Vec2;

namespace {

// The incision pushed over a stand-in for the dialogue, for the heart case unless told.
struct Incision : play::Pushed<BodyCutScene> {
  explicit Incision(int part = 2) : Pushed(part) {}
  // The step is named by a pointer to the scene's flag, so one wait serves all four steps. A
  // failed ASSERT_TRUE records the failure and returns from this function only; reach() then still
  // runs its next line.
  void waitFor(bool BodyCutScene::*flag) {
    ASSERT_TRUE(play::waitFor(h, [&] { return s->*flag; }, 3, "the step"));
  }
  // Plays up to the start of the step that `flag` opens.
  void reach(bool BodyCutScene::*flag) {
    // Each step opens only after the one before it is played, so the flags are passed in this
    // fixed order. The early returns come before the step's own tool is touched, which leaves the
    // caller a fresh step with no finger down.
    waitFor(&BodyCutScene::cottonActive);
    if (flag == &BodyCutScene::cottonActive) return;
    // Each move on the spot adds 3 to the swab's opacity, so 85 moves give 85 × 3 = 255 and end
    // the step. The helper leaves the finger down, hence the separate lift on the next line.
    play::takeCottonAndRub(h, s, 85);
    h.up(play::rubPoint(s));
    waitFor(&BodyCutScene::cutterActive);
    if (flag == &BodyCutScene::cutterActive) return;
    // A hundred moves bring the line's scale to just under 1, and it is the 101st that completes
    // the cut. With one move fewer the wait for the first retractor below would time out.
    play::takeCutterAndCut(h, s, 101);
    h.up(play::cutPoint(s));
    waitFor(&BodyCutScene::snacher1Active);
    if (flag == &BodyCutScene::snacher1Active) return;
    play::placeRetractor(h, s, 1);
    // A flag other than the three tested above ends up here, with the first retractor placed and
    // the second one's step open.
    waitFor(&BodyCutScene::snacher2Active);
  }
};

using play::expectNear;
using play::frac;

}  // namespace

TEST(BodyCut, VoiceLinesThenTheCottonStepOpens) {
  Incision t;
  auto& s = *t.s;
  EXPECT_EQ(s.trayTool1->getOpacity(), 255);
  EXPECT_EQ(s.trayTool2->getOpacity(), 100);
  EXPECT_FALSE(s.completionBurst->isActive());
  t.h.step(0.45);
  // Together with the check 0.1 s later this brackets the first voice line between 0.45 s and 0.55
  // s after the scene starts.
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/time to do the operation.wav"), 0);
  t.h.step(0.1);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/time to do the operation.wav"), 1);
  EXPECT_FALSE(s.cottonActive);
  // Nothing can be taken while the voice lines run.
  t.h.tap(Harness::centre(s.trayTool1));
  // Taking a tool sets its tray picture to opacity 0, so a picture still at 255 shows that the tap
  // was ignored.
  EXPECT_EQ(s.trayTool1->getOpacity(), 255);
  t.h.step(1.0);
  EXPECT_TRUE(s.cottonActive);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/let me apply the cotton.wav"), 1);
  t.h.step(1.0);
  // The pulse is read at a single moment, about 2.55 s into the scene, hence the tolerance.
  // Changing any of the waits above moves the reading to another phase of the pulse.
  EXPECT_NEAR(s.trayTool1->getScale(), 0.8f, 0.02f);  // the tray pulse
}

TEST(BodyCut, LaterTrayPicturesCannotBeTakenEarly) {
  Incision t;
  t.reach(&BodyCutScene::cottonActive);
  auto& s = *t.s;
  for (engine::Sprite* later : {s.trayTool2, s.trayTool3, s.trayTool4}) {
    t.h.tap(Harness::centre(later));
    // The tray's opacity tells the state of a tool: 100 is greyed out, 255 is ready to be taken
    // and 0 is in use.
    EXPECT_EQ(later->getOpacity(), 100);
  }
  EXPECT_EQ(s.cutterTool->getOpacity(), 0);
  EXPECT_EQ(s.snacher1->getOpacity(), 0);
  EXPECT_EQ(s.snacher2->getOpacity(), 0);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/btn_click.wav"), 0);
}

// The step's tray picture shines in every frame while it waits to be taken (its pulse alone
// shows only at some moments); the light goes with the tool and never shows on a greyed-out one.
TEST(BodyCut, TheNextToolGlowsInTheTrayUntilItIsTaken) {
  Incision t;
  auto& s = *t.s;
  // Just beside each picture's box, at its middle: tray background unless the glow lights it.
  auto beside = [](engine::Node* n) {
    // The point lies 6 points outside the right edge, so the picture's own pulsing cannot change
    // the reading; only light that spills past the box can.
    engine::Rect b = n->getBoundingBox();
    return Vec2(b.maxX() + 6, b.midY());
  };
  auto brightness = [&](engine::Node* n) {
    t.h.render();
    Vec2 p = beside(n);
    uint32_t c = t.h.pixel(p.x, p.y);
    // Adds up the three upper bytes of the pixel, giving 0 to 765, and leaves out the lowest byte.
    return int(c >> 24) + int((c >> 16) & 0xff) + int((c >> 8) & 0xff);
  };
  // Both references are read before the cotton step opens, because from then on the first picture
  // is lit and an unlit value could no longer be measured.
  const int unlit = brightness(s.trayTool1), greyedBefore = brightness(s.trayTool2);
  t.reach(&BodyCutScene::cottonActive);
  // Samples at 0, 0.3, 0.6 and 0.9 s. The waiting picture must be clearly brighter each time, by
  // more than 30 of 765, while the greyed-out one must match its reference exactly.
  for (int i = 0; i < 4; ++i) {  // every phase of the pulse
    EXPECT_GT(brightness(s.trayTool1), unlit + 30) << "no glow at " << i * 0.3 << " s into the pulse";
    EXPECT_EQ(brightness(s.trayTool2), greyedBefore) << "a greyed-out picture glows";
    t.h.step(0.3);
  }
  play::takeCottonAndRub(t.h, &s, 3);
  EXPECT_EQ(s.trayTool1->getOpacity(), 0);
  EXPECT_EQ(brightness(s.trayTool1), unlit) << "the glow stayed where the cotton was taken from";
}

TEST(BodyCut, SwabTakesExactly85MovesOnTheSpot) {
  Incision t;
  t.reach(&BodyCutScene::cottonActive);
  auto& s = *t.s;
  play::takeCottonAndRub(t.h, &s, 1);
  EXPECT_EQ(s.trayTool1->getOpacity(), 0);
  EXPECT_EQ(s.cottonTool->getTag(), 1);
  EXPECT_TRUE(s.targetRingA->isVisible());
  EXPECT_EQ(t.h.audio().playingEffects(), std::vector<std::string>{"sounds/cotton rub.mp3"});
  t.h.step(1.1);
  expectNear(s.barCover->getPosition(), frac(0.9f, 0.6f));  // slid in on the first move
  // These 83 moves and the one made when the cotton was taken are 84 in all, so the overlay stands
  // at 84 × 3 = 252, one move short of full.
  for (int i = 1; i < 84; ++i) t.h.move(play::rubPoint(&s, i % 2 ? 10.0f : -10.0f));
  EXPECT_EQ(s.swabOverlay->getOpacity(), 252);
  // The bar gains one percent a move and does not reach 100 by counting: the 85th move takes it
  // from 84 straight to 100.
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 84);
  EXPECT_TRUE(s.cottonActive);

  t.h.move(play::rubPoint(&s, 10));
  EXPECT_EQ(s.swabOverlay->getOpacity(), 255);
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 100);
  EXPECT_FALSE(s.cottonActive);
  EXPECT_EQ(s.barCover->getTag(), 1);
  EXPECT_TRUE(t.h.audio().playingEffects().empty());
  t.h.move(play::rubPoint(&s, -10));  // further rubbing changes nothing
  t.h.step(1.1);
  expectNear(s.barCover->getPosition(), frac(1.2f, 0.6f));
  // The finger has not been lifted yet, so it is the end of the step, not a release, that sent the
  // cotton home and hid it.
  expectNear(s.cottonTool->getPosition(), frac(0.0875f, 0.170834f));
  EXPECT_EQ(s.cottonTool->getOpacity(), 0);
  // The cutter step has begun 1 s after the swab was done.
  EXPECT_TRUE(s.cutterActive);
  EXPECT_EQ(s.trayTool1->getOpacity(), 100);
  EXPECT_EQ(s.trayTool2->getOpacity(), 255);
  EXPECT_FALSE(s.targetRingA->isVisible());
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/aww need to make a scar with the blade.wav"), 1);
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), 1);
  expectNear(s.completionBurst->getPosition(), frac(0.5f, 0.5f) + Vec2(0, 60));
  EXPECT_TRUE(s.completionBurst->isActive());
  t.h.up(play::rubPoint(&s));
  EXPECT_EQ(s.cottonTool->getTag(), 0);
}

TEST(BodyCut, RubbingOffTheSpotPlaysTheLoopButAddsNothing) {
  Incision t;
  t.reach(&BodyCutScene::cottonActive);
  auto& s = *t.s;
  t.h.down(Harness::centre(s.trayTool1));
  for (int i = 0; i < 20; ++i) t.h.move({560, 300 + 3.0f * i});
  EXPECT_EQ(s.swabOverlay->getOpacity(), 0);
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 0);
  // The loop belongs to the cotton being rubbed about, not to progress: it plays here although no
  // move has counted.
  EXPECT_EQ(t.h.audio().playingEffects(), std::vector<std::string>{"sounds/cotton rub.mp3"});
  t.h.up({560, 360});
  EXPECT_TRUE(t.h.audio().playingEffects().empty());
}

TEST(BodyCut, CottonReleasedEarlyGoesHomeAndTheSwabKeepsItsProgress) {
  Incision t;
  t.reach(&BodyCutScene::cottonActive);
  auto& s = *t.s;
  play::takeCottonAndRub(t.h, &s, 30);
  t.h.up(play::rubPoint(&s));
  EXPECT_TRUE(t.h.audio().playingEffects().empty());
  t.h.step(0.6);
  expectNear(s.cottonTool->getPosition(), frac(0.0875f, 0.170834f));
  EXPECT_EQ(s.cottonTool->getOpacity(), 0);
  EXPECT_EQ(s.trayTool1->getOpacity(), 255);
  EXPECT_EQ(s.swabOverlay->getOpacity(), 90);
  EXPECT_FLOAT_EQ(s.progressBar->getPercentage(), 30);
  expectNear(s.barCover->getPosition(), frac(0.9f, 0.6f));  // the bar stays in
  // Taken again, the swab goes on from where it stopped.
  play::takeCottonAndRub(t.h, &s, 54);
  // The 30 moves before the release and these 54 make 84, so one more move must finish the swab.
  EXPECT_TRUE(s.cottonActive);
  play::takeCottonAndRub(t.h, &s, 0);
  t.h.move(play::rubPoint(&s));
  EXPECT_FALSE(s.cottonActive);
}

TEST(BodyCut, ToolGrabbedOnItsWayHomeStaysInTheHand) {
  Incision t;
  t.reach(&BodyCutScene::cottonActive);
  auto& s = *t.s;
  play::takeCottonAndRub(t.h, &s, 10);
  t.h.up(play::rubPoint(&s));
  t.h.frames(10);  // half-way home
  Vec2 mid = Harness::centre(s.cottonTool);
  t.h.down(mid);
  // A full second outlasts the glide home, so a hide or a tray picture's return left over from the
  // release would show up in the checks below.
  t.h.step(1.0);
  EXPECT_EQ(s.cottonTool->getOpacity(), 255);
  EXPECT_EQ(s.trayTool1->getOpacity(), 0);
  t.h.move(play::rubPoint(&s));
  // Ten moves before the release and one now: 11 × 3 = 33.
  EXPECT_EQ(s.swabOverlay->getOpacity(), 33);
}

TEST(BodyCut, CutLineTakes101MovesWithTheTargetRunningAhead) {
  Incision t;
  t.reach(&BodyCutScene::cutterActive);
  auto& s = *t.s;
  float targetY = s.cutTarget->getPositionY();
  play::takeCutterAndCut(t.h, &s, 1);
  EXPECT_TRUE(s.hintHand->isVisible());
  EXPECT_FALSE(s.targetRingA->isVisible());
  expectNear(s.targetRingA->getPosition(), frac(0.4825f, 0.760418f));
  // The point is asked for again before each move because the target shifts as the line grows, 4
  // points a move, or 400 over 100 moves.
  for (int i = 1; i < 100; ++i) t.h.move(play::cutPoint(&s));
  // After 100 moves the scale is a hair below 1, which is why the cut needs one move more than a
  // hundred.
  EXPECT_LT(s.cutLine->getScaleY(), 1.0f);
  EXPECT_NEAR(s.cutLine->getScaleY(), 1.0f, 0.001f);
  EXPECT_NEAR(s.cutTarget->getPositionY(), targetY - 400, 0.01f);
  EXPECT_TRUE(s.cutterActive);
  t.h.move(play::cutPoint(&s));
  EXPECT_GE(s.cutLine->getScaleY(), 1.0f);
  EXPECT_FALSE(s.cutterActive);
  EXPECT_TRUE(s.openCut->isVisible());
  EXPECT_FALSE(s.cutLine->isVisible());
  EXPECT_FALSE(s.hintHand->isVisible());
  expectNear(s.targetRingA->getPosition(), frac(0.4225f, 0.610418f));
  t.h.up(play::cutPoint(&s));
  t.h.step(1.1);
  expectNear(s.cutterTool->getPosition(), frac(0.315625f, 0.182292f));
  EXPECT_TRUE(s.snacher1Active);
  EXPECT_EQ(s.trayTool2->getOpacity(), 100);
  EXPECT_EQ(s.trayTool3->getOpacity(), 255);
}

TEST(BodyCut, CutterReleasedHalfwayContinuesTheLine) {
  Incision t;
  t.reach(&BodyCutScene::cutterActive);
  auto& s = *t.s;
  play::takeCutterAndCut(t.h, &s, 40);
  t.h.up(play::cutPoint(&s));
  float scale = s.cutLine->getScaleY();
  float targetY = s.cutTarget->getPositionY();
  t.h.step(0.6);
  expectNear(s.cutterTool->getPosition(), frac(0.315625f, 0.182292f));
  EXPECT_EQ(s.trayTool2->getOpacity(), 255);
  EXPECT_FLOAT_EQ(s.cutLine->getScaleY(), scale);
  EXPECT_FLOAT_EQ(s.cutTarget->getPositionY(), targetY);
  // A stroke away from the target adds nothing; back on it the line goes on.
  t.h.down(Harness::centre(s.trayTool2));
  t.h.move({100, 800});
  EXPECT_FLOAT_EQ(s.cutLine->getScaleY(), scale);
  // The 40 moves before the release and these 61 make the 101 that finish the cut; the stroke at
  // the far point counted for nothing.
  for (int i = 0; i < 61; ++i) t.h.move(play::cutPoint(&s));
  EXPECT_FALSE(s.cutterActive);
}

TEST(BodyCut, RetractorReleasedAwayFromTheRingGoesHome) {
  struct Case {
    const char* name;
    int which;
    float homeX;  // the second retractor starts at 0.88125 w but returns to 0.784062 w
  };
  for (const Case& c : {Case{"first", 1, 0.664062f}, Case{"second", 2, 0.784062f}}) {
    SCOPED_TRACE(c.name);
    Incision t;
    t.reach(c.which == 1 ? &BodyCutScene::snacher1Active : &BodyCutScene::snacher2Active);
    auto& s = *t.s;
    engine::Sprite* tool = c.which == 1 ? s.snacher1 : s.snacher2;
    engine::Sprite* trayPicture = c.which == 1 ? s.trayTool3 : s.trayTool4;
    t.h.drag(Harness::centre(trayPicture), {320, 300}, 0.2);
    EXPECT_TRUE(c.which == 1 ? s.snacher1Active : s.snacher2Active);
    EXPECT_TRUE(s.targetRingA->isVisible());
    EXPECT_EQ(s.targetRingA->getLocalZOrder(), 1);
    t.h.step(0.6);
    expectNear(tool->getPosition(), frac(c.homeX, 0.136459f));
    EXPECT_EQ(tool->getOpacity(), 0);
    EXPECT_EQ(trayPicture->getOpacity(), 255);
  }
}

TEST(BodyCut, RetractorsOpenTheWoundAndTheSceneZoomsIn) {
  Incision t;
  t.reach(&BodyCutScene::snacher1Active);
  auto& s = *t.s;
  play::placeRetractor(t.h, &s, 1);
  EXPECT_FALSE(s.snacher1Active);
  expectNear(s.snacher1->getPosition(), frac(0.253125f, 0.591667f));
  EXPECT_FALSE(s.targetRingA->isVisible());
  // One sparkle each for the swab, the cut and the first retractor. The same count is checked
  // again after the next step has opened, which must not add one.
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), 3);
  t.h.step(1.1);
  EXPECT_TRUE(s.snacher2Active);
  // Unlike the cotton's and the cutter's pictures, which come back greyed out at 100, this one
  // stays hidden.
  EXPECT_EQ(s.trayTool3->getOpacity(), 0);  // its retractor stays in the wound
  EXPECT_EQ(play::plays(t.h.audio(), "sounds/sparkle.wav"), 3);
  play::placeRetractor(t.h, &s, 2);
  EXPECT_FALSE(s.snacher2Active);
  expectNear(s.completionBurst->getPosition(), frac(0.5125f, 0.590418f));
  t.h.step(1.0);
  // In the first second the retractors move 25 points outwards and the wound widens to 1.5 times
  // across, its height unchanged. The scene reaches its double size by the end of the next second.
  expectNear(s.snacher1->getPosition(), frac(0.253125f, 0.591667f) - Vec2(25, 0));
  expectNear(s.snacher2->getPosition(), frac(0.734375f, 0.591667f) + Vec2(25, 0));
  EXPECT_FLOAT_EQ(s.openCut->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(s.openCut->getScaleY(), 1.0f);
  EXPECT_EQ(t.h.top(), "BodyCutScene");
  t.h.step(1.0);
  EXPECT_FLOAT_EQ(s.getScale(), 2.0f);
}

TEST(BodyCut, PlaysThroughToTheOrganSceneOfTheCase) {
  struct Case {
    int part;
    const char* next;
  };
  for (const Case& c : {Case{2, "HeartOperationScene"}, Case{4, "LungScene"}}) {
    SCOPED_TRACE(c.next);
    Incision t(c.part);
    ASSERT_TRUE(play::bodyCut(t.h));
    t.h.step(1.1);
    EXPECT_EQ(t.h.stack(), (std::vector<std::string>{"Scene", c.next}));
  }
}

TEST(BodyCut, BackKeyLeavesForTheMapAtAnyMoment) {
  enum Moment { Waiting, Rubbing, Cutting, Zooming };
  for (Moment m : {Waiting, Rubbing, Cutting, Zooming}) {
    SCOPED_TRACE(m);
    Incision t;
    auto& s = *t.s;
    if (m == Rubbing) {
      t.reach(&BodyCutScene::cottonActive);
      play::takeCottonAndRub(t.h, &s, 5);
    } else if (m == Cutting) {
      t.reach(&BodyCutScene::cutterActive);
      play::takeCutterAndCut(t.h, &s, 5);
    } else if (m == Zooming) {
      t.reach(&BodyCutScene::snacher2Active);
      play::placeRetractor(t.h, &s, 2);
      // At 1.5 s the wound is open but the zoom has not ended, so the change to the organ scene is
      // still to come when Back is pressed.
      t.h.step(1.5);
    }
    // When rubbing or cutting, the finger is still down at this point, so leaving has to stop the
    // loop without any release.
    t.h.back();
    t.h.frames(1);
    EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_TRUE(t.h.audio().playingEffects().empty());  // no rub loop left behind
    // Long enough for a change to the organ scene that was already under way to take effect; the
    // map must still be the only scene afterwards.
    t.h.step(3);
    EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
  }
}

TEST(BodyCut, RubLoopNeverOutlivesTheFingerOrTheScene) {
  enum Way { SecondFingerOnTheCotton, TouchInTheFrameAfterBack };
  for (Way w : {SecondFingerOnTheCotton, TouchInTheFrameAfterBack}) {
    SCOPED_TRACE(w);
    Incision t;
    t.reach(&BodyCutScene::cottonActive);
    auto& s = *t.s;
    const std::vector<std::string> oneLoop{"sounds/cotton rub.mp3"};
    if (w == SecondFingerOnTheCotton) {
      t.h.down(Harness::centre(s.trayTool1), 1);
      t.h.down(Harness::centre(s.cottonTool), 2);
      // The second finger lands on cotton that is already held, and that must not start a second
      // loop beside the first. The fingers then lift in reverse order, after which nothing may be
      // playing.
      EXPECT_EQ(t.h.audio().playingEffects(), oneLoop);
      t.h.up(Harness::centre(s.cottonTool), 2);
      t.h.up(Harness::centre(s.cottonTool), 1);
    } else {
      // The map replaces the scene only at the next frame; the touch still reaches it.
      t.h.back();
      t.h.down(Harness::centre(s.trayTool1));
      t.h.move(play::rubPoint(&s));
      t.h.frames(1);
      EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
    }
    EXPECT_TRUE(t.h.audio().playingEffects().empty());
  }
}
