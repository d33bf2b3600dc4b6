// The title scene, played through the harness with real input.
#include <gtest/gtest.h>

#include "scenes/MainScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/Features.h"
#include "tests/support/Harness.h"

using engine::Vec2;

namespace {

Vec2 dialogButtonPoint(MainScene* m, engine::Sprite* button) {
  return m->quitDialog->convertToWorldSpace(button->getPosition());
}

}  // namespace

TEST(TitleScene, StartsWithMusicAndEntranceAnimations) {
  Harness h;
  auto* m = h.scene<MainScene>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(h.audio().music, "sounds/game.mp3");
  EXPECT_TRUE(h.audio().musicLooping);
  h.step(1.5);
  EXPECT_NEAR(m->titleText->getPositionY(), 1766.5625f, 0.01f);  // still waiting
  h.step(0.6);
  EXPECT_NEAR(m->titleText->getPositionY(), 766.5625f, 0.01f);
  EXPECT_NEAR(m->storeButton->getPositionY(), 146.06259f, 0.01f);
  EXPECT_NEAR(m->playButton->getPositionX(), 215.83319f, 0.01f);
  h.step(0.5);
  EXPECT_GT(m->titleText->getRotation(), 0.0f);  // rocking towards 10 degrees
}

TEST(TitleScene, PlayButtonWorksWhileSlidingInAndPulsing) {
  Harness h;
  auto* m = h.scene<MainScene>();
  h.frames(10);  // mid-slide
  h.tap(Harness::centre(m->playButton));
  EXPECT_EQ(h.audio().countOf("effect"), 1);
  h.step(1.1);  // the cross-fade
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
}

TEST(TitleScene, TwoFingersOnPlayInOneFrameOpenTheMapOnce) {
  Harness h;
  auto* m = h.scene<MainScene>();
  h.step(1);
  Vec2 play = Harness::centre(m->playButton);
  h.down(play, 1);
  h.down(play, 2);  // before the frame that applies the first press
  h.back();
  h.up(play, 1);
  h.up(play, 2);
  h.step(1.1);
  EXPECT_EQ(h.audio().countOf("effect"), 1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
  EXPECT_TRUE(SelectionScene::adFlag);  // one map visit counted, not two
  EXPECT_TRUE(h.host().interstitials.empty());
}

TEST(TitleScene, StoreButtonsOpenTheirLinksAfterAClick) {
  Harness h;
  auto* m = h.scene<MainScene>();
  h.step(1.2);
  h.tap(Harness::centre(m->developerButton));
  h.tap(Harness::centre(m->storeButton));
  ASSERT_EQ(h.host().links.size(), 2u);
  EXPECT_EQ(h.host().links[0], WARDMEDIC_DEVELOPER_URL);
  EXPECT_EQ(h.host().links[1], WARDMEDIC_STORE_URL);
  EXPECT_EQ(h.audio().countOf("effect"), 2);
}

TEST(TitleScene, PrivacyButtonOpensOnReleaseWithoutSound) {
  Harness h;
  auto* m = h.scene<MainScene>();
  Vec2 p = m->privacyMenu->convertToWorldSpace(m->privacyButton->getPosition());
  h.down(p);
  EXPECT_TRUE(h.host().links.empty());
  h.up(p);
  ASSERT_EQ(h.host().links.size(), 1u);
  EXPECT_EQ(h.host().links[0], WARDMEDIC_PRIVACY_URL);
  EXPECT_EQ(h.audio().countOf("effect"), 0);
}

TEST(TitleScene, QuitDialogAnswersOnlyWhenFullyOpen) {
  struct Case {
    const char* name;
    int framesAfterBack;  // the pop-up takes 0.3 s: 1.1, 0.9, 1.0
    bool quits;
  };
  const Case cases[] = {
      {"closed", -1, false},
      {"grown to 1.1", 7, true},        // scale >= 1.0 on the way up
      {"shrinking to 0.9", 12, false},  // scale below 1.0
      {"open", 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    auto* m = h.scene<MainScene>();
    if (c.framesAfterBack >= 0) {
      h.back();
      h.frames(c.framesAfterBack);
    }
    float scale = m->quitDialog->getScale();
    h.tap(dialogButtonPoint(m, m->yesButton));
    EXPECT_EQ(engine::Director::instance().hasEnded(), c.quits) << "scale " << scale;
  }
}

TEST(TitleScene, BackAsksForTheQuitInterstitialEachTime) {
  Harness h;
  auto* m = h.scene<MainScene>();
  h.back();
  h.step(0.5);
  EXPECT_FLOAT_EQ(m->quitDialog->getScale(), 1.0f);
  h.back();
  EXPECT_EQ(h.host().interstitials, (std::vector<std::string>{"quit", "quit"}));
}

TEST(TitleScene, NoButtonClosesTheDialog) {
  Harness h;
  auto* m = h.scene<MainScene>();
  h.back();
  h.step(0.5);
  h.tap(dialogButtonPoint(m, m->noButton));
  h.step(0.3);
  EXPECT_FLOAT_EQ(m->quitDialog->getScale(), 0.0f);
  EXPECT_FALSE(engine::Director::instance().hasEnded());
}

TEST(TitleScene, YesSpotOutsideTheOpenDialogDoesNothing) {
  Harness h;
  auto* m = h.scene<MainScene>();
  // The yes button's own position, read as a screen point, lies outside the dialog's
  // children once the dialog is centred on the screen.
  h.back();
  h.step(0.5);
  h.tap(m->yesButton->getPosition());
  EXPECT_FALSE(engine::Director::instance().hasEnded());
}

// The play button reads as a triangle and a label: along the line through the triangle's
// tip the button's own colour shows between the triangle and the label's first letter.
TEST(TitleScene, PlayTriangleStandsApartFromItsLabel) {
  Harness h;
  auto* t = h.scene<MainScene>();
  ASSERT_NE(t, nullptr);
  const auto tip = play::feature(play::pictureOf(t->playButton), "triangle_tip");
  ASSERT_TRUE(tip) << "the generator states no triangle tip for the play button";
  auto channel = [](uint32_t c, int shift) { return int(c >> shift & 0xff); };
  auto white = [&](uint32_t c) { return channel(c, 24) > 220 && channel(c, 16) > 220 && channel(c, 8) > 220; };
  auto green = [&](uint32_t c) { return channel(c, 16) > channel(c, 24) + 40 && channel(c, 16) > channel(c, 8) + 40; };
  const float width = t->playButton->getContentSize().width;
  float x = tip->x - 8;  // inside the triangle, short of its tip
  ASSERT_TRUE(white(play::colourAt(t->playButton, {x, tip->y}))) << "no white triangle left of its tip";
  while (x < width && white(play::colourAt(t->playButton, {x, tip->y}))) ++x;
  int gap = 0;
  for (; x < width && !white(play::colourAt(t->playButton, {x, tip->y})); ++x)
    gap += green(play::colourAt(t->playButton, {x, tip->y}));
  EXPECT_LT(x, width) << "no label right of the triangle";
  EXPECT_GE(gap, 6) << "the triangle's tip runs into the label";
}
