// The celebration, reached from the medication room by real input: its timeline at
// chosen times, the bursts, the blinks, each button once, the overlapping store buttons
// and the Back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/LastScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayTreatment.h"

using engine::Sprite;
using engine::Vec2;
using playfinale::allCured;
using playfinale::geometry;
using playfinale::geometryPoint;

namespace {

// The celebration as the medication room's next button opens it; time 0 is its first frame.
struct Party {
  Harness h{allCured()};
  LastScene* l = nullptr;
  Party() {
    playmap::showMap(h);
    if (!playfinale::playFinale(h)) return;
    l = h.scene<LastScene>();
    h.audio().clear();
  }
};

bool allBelowTheScreen(const std::vector<engine::RefPtr<Sprite>>& sprites) {
  for (auto& s : sprites)
    if (s->getBoundingBox().maxY() >= 0) return false;
  return true;
}
bool allAboveTheScreen(const std::vector<engine::RefPtr<Sprite>>& sprites) {
  for (auto& s : sprites)
    if (s->getBoundingBox().minY() <= 960) return false;
  return true;
}
bool noneMoved(const std::vector<engine::RefPtr<Sprite>>& sprites, const std::vector<float>& startY) {
  for (size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i]->getPositionY() != startY[i]) return false;
  return true;
}
std::vector<float> heights(const std::vector<engine::RefPtr<Sprite>>& sprites) {
  std::vector<float> out;
  for (auto& s : sprites) out.push_back(s->getPositionY());
  return out;
}

}  // namespace

TEST(Celebration, EntryShowsTheGuestsTheDoctorAndOneBurst) {
  Harness h(allCured());
  playmap::showMap(h);
  const std::string music = h.audio().music;
  ASSERT_TRUE(playfinale::playFinale(h));
  auto* l = h.scene<LastScene>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(h.audio().music, music);  // left as the map set it
  EXPECT_EQ(l->guestEyes1->getParent(), l->guest1);
  EXPECT_EQ(l->guestEyes2->getParent(), l->guest2);
  EXPECT_EQ(l->guestEyes3->getParent(), l->guest3);
  EXPECT_EQ(l->doctorCap->getParent(), l->doctorHead);
  EXPECT_FLOAT_EQ(l->completionBurst->getScale(), 2.75f);
  EXPECT_EQ(l->completionBurst->getLocalZOrder(), 100);
  EXPECT_EQ(l->balloons.size(), 6u);
  for (auto* wave : {&l->confettiWave1, &l->confettiWave2, &l->confettiWave3}) EXPECT_EQ(wave->size(), 4u);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"LastScene"});
}

// The banner's outline fades in over 1.5 s and its filling is written in from 1 s to
// 3 s; the flowers swing in from 0.5 s to 2.5 s; balloons wait below the screen until
// 3.5 s and have passed out at the top by 8.5 s; the confetti waits above it and falls
// through in three waves 1 s apart, the last gone by 9.5 s.
TEST(Celebration, TimelineAtChosenTimes) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  LastScene& l = *p.l;
  const auto wave1 = heights(l.confettiWave1), wave2 = heights(l.confettiWave2), wave3 = heights(l.confettiWave3);
  const auto balloons = heights(l.balloons);
  struct Case {
    double at;
    float filling;  // percent, within 1
    int outlineMin, outlineMax;
  };
  const Case cases[] = {{0.0, 0, 0, 10},       {1.0, 0, 160, 180},    {2.0, 50, 255, 255}, {3.0, 100, 255, 255},
                        {3.4, 100, 255, 255}, {5.6, 100, 255, 255}, {8.6, 100, 255, 255}, {9.6, 100, 255, 255}};
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    p.h.step(c.at - now);
    now = c.at;
    EXPECT_NEAR(l.bannerFilling->getPercentage(), c.filling, 1.0f);
    EXPECT_GE(l.bannerOutline->getOpacity(), c.outlineMin);
    EXPECT_LE(l.bannerOutline->getOpacity(), c.outlineMax);
    if (c.at < 3.5) {
      EXPECT_TRUE(allBelowTheScreen(l.balloons));
      EXPECT_TRUE(allAboveTheScreen(l.confettiWave1));
      EXPECT_TRUE(noneMoved(l.balloons, balloons));
      EXPECT_TRUE(noneMoved(l.confettiWave1, wave1));
    }
    if (c.at == 5.6) {
      // Wave 1 falls, wave 2 has started, wave 3 waits for 5.5 s + a frame.
      EXPECT_FALSE(noneMoved(l.confettiWave1, wave1));
      EXPECT_FALSE(noneMoved(l.confettiWave2, wave2));
      EXPECT_FALSE(noneMoved(l.confettiWave3, wave3));
      EXPECT_LT(l.confettiWave3[0]->getPositionY(), wave3[0]);
      EXPECT_GT(l.confettiWave3[0]->getPositionY(), l.confettiWave2[0]->getPositionY());
    }
    if (c.at >= 8.6) EXPECT_TRUE(allAboveTheScreen(l.balloons));
    if (c.at >= 9.6) {
      for (auto* wave : {&l.confettiWave1, &l.confettiWave2, &l.confettiWave3}) EXPECT_TRUE(allBelowTheScreen(*wave));
    }
  }
}

TEST(Celebration, FlowersSwingInOnTheirCurves) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  LastScene& l = *p.l;
  struct Case {
    Sprite* flowers;
    double start;  // its curve runs from `start` for 1 s
    Vec2 end;
  };
  const Case cases[] = {{l.flowers1, 0.5, {0.819791f * 640, 0.024023f * 960}},
                        {l.flowers2, 1.0, {0.207812f * 640, 0.006445f * 960}},
                        {l.flowers3, 1.5, {0.722135f * 640, 0.394141f * 960}}};
  std::vector<Vec2> starts;
  for (const Case& c : cases) starts.push_back(c.flowers->getPosition());
  p.h.step(0.45);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cases[i].flowers->getPosition(), starts[i]);
  p.h.step(1.1);  // 1.55 s: the first has landed, the second is on its way
  EXPECT_NEAR(l.flowers1->getPositionX(), cases[0].end.x, 0.01f);
  EXPECT_NE(l.flowers2->getPosition(), starts[1]);
  EXPECT_NE(l.flowers2->getPosition(), cases[1].end);
  p.h.step(1.0);
  for (const Case& c : cases) {
    EXPECT_NEAR(c.flowers->getPositionX(), c.end.x, 0.01f);
    EXPECT_NEAR(c.flowers->getPositionY(), c.end.y, 0.01f);
  }
}

// The confetti starts with the balloons at 3.5 s, not after their 5 s rise.
TEST(Celebration, ConfettiStartsFallingWithTheBalloons) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  const float start = p.l->confettiWave1[0]->getPositionY();
  const float balloon = p.l->balloons[0]->getPositionY();
  p.h.step(3.45);
  EXPECT_EQ(p.l->confettiWave1[0]->getPositionY(), start);
  EXPECT_EQ(play::plays(p.h.audio(), "sounds/sparkle.wav"), 0);
  p.h.step(0.2);
  EXPECT_GT(p.l->balloons[0]->getPositionY(), balloon);
  EXPECT_LT(p.l->confettiWave1[0]->getPositionY(), start);
  EXPECT_EQ(play::plays(p.h.audio(), "sounds/sparkle.wav"), 2);  // the balloons' and the confetti's
  EXPECT_TRUE(allAboveTheScreen(p.l->confettiWave3));
}

// One burst at entry without a sound, then one with the sparkle every 5 s.
TEST(Celebration, BurstsAtZeroFiveAndTenSeconds) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  struct Case {
    double at;
    bool bursting;
    int sparkles;  // burst sparkles so far (the balloons' two at 3.5 s counted apart)
  };
  const Case cases[] = {{0.02, true, 0}, {0.5, false, 0}, {4.9, false, 0}, {5.1, true, 1},
                        {5.6, false, 1}, {9.9, false, 1}, {10.1, true, 2}, {10.6, false, 2}};
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    p.h.step(c.at - now);
    now = c.at;
    EXPECT_EQ(p.l->completionBurst->isActive(), c.bursting);
    EXPECT_EQ(play::plays(p.h.audio(), "sounds/sparkle.wav") - (c.at > 3.5 ? 2 : 0), c.sparkles);
  }
}

// Guest 1 blinks after 3 s, guest 2 after 3.5 s, guest 3 after 4 s (for 0.1 s), the
// doctor after 5 s.
TEST(Celebration, GuestsAndDoctorBlinkInTurn) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  LastScene& l = *p.l;
  struct Case {
    double at;
    int e1, e2, e3, doctor;
  };
  const Case cases[] = {{2.9, 0, 0, 0, 0},   {3.15, 255, 0, 0, 0}, {3.65, 0, 255, 0, 0},
                        {4.1, 0, 0, 255, 0}, {4.3, 0, 0, 0, 0},    {5.15, 0, 0, 0, 255}};
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    p.h.step(c.at - now);
    now = c.at;
    EXPECT_EQ(l.guestEyes1->getOpacity(), c.e1);
    EXPECT_EQ(l.guestEyes2->getOpacity(), c.e2);
    EXPECT_EQ(l.guestEyes3->getOpacity(), c.e3);
    EXPECT_EQ(l.doctorEyesClosed->getOpacity(), c.doctor);
  }
}

// Each button once, at their drawn places, also while the animations run.
TEST(Celebration, EachButtonDoesItsOneThing) {
  struct Case {
    const char* button;
    const char* place;
    double at;
    const char* link;  // null: back to the map
  };
  const Case cases[] = {{"replay", "replay_button_pos", 0.1, nullptr},
                        {"replay", "replay_button_pos", 4.0, nullptr},
                        {"developer page", "celebration_developer_pos", 0.1, WARDMEDIC_DEVELOPER_URL},
                        {"store page", "celebration_store_pos", 2.0, WARDMEDIC_STORE_URL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " at " << c.at);
    Party p;
    ASSERT_NE(p.l, nullptr);
    p.h.step(c.at);
    p.h.audio().clear();
    p.h.tap(geometryPoint(c.place));
    p.h.frames(1);
    if (c.link) {
      EXPECT_EQ(p.h.host().links, std::vector<std::string>{c.link});
      EXPECT_EQ(play::plays(p.h.audio(), "sounds/btn_click.wav"), 1);
      EXPECT_EQ(p.h.top(), "LastScene");
    } else {
      EXPECT_TRUE(p.h.host().links.empty());
      EXPECT_EQ(p.h.audio().countOf("effect"), 0);
      EXPECT_EQ(p.h.stack(), std::vector<std::string>{"SelectionScene"});
    }
  }
}

// The store buttons stand 110 points apart while their pictures are 116 tall: a tap in
// the strip where both boxes meet opens one link, the developer page tested first. The
// drawn buttons keep apart, and the replay button is drawn inside the screen.
TEST(Celebration, OneTapOnTheStoreButtonsOpensOneLink) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  const Vec2 dev = geometryPoint("celebration_developer_pos");
  const Vec2 store = geometryPoint("celebration_store_pos");
  const float half = p.l->storePageButton->getContentSize().height / 2;
  const float stripLow = dev.y - half, stripHigh = store.y + half;
  ASSERT_LT(stripLow, stripHigh) << "the boxes do not meet: nothing to test";
  p.h.tap({dev.x, (stripLow + stripHigh) / 2});
  EXPECT_EQ(p.h.host().links, std::vector<std::string>{WARDMEDIC_DEVELOPER_URL});
  EXPECT_EQ(play::plays(p.h.audio(), "sounds/btn_click.wav"), 1);

  const float radius = static_cast<float>(geometry("store_button_radius").at(0));
  const float shadow = 3, outline = 2;
  EXPECT_GT(dev.y - store.y, 2 * radius + shadow + 2 * outline) << "the store buttons are drawn touching";
  const Vec2 replay = geometryPoint("replay_button_pos");
  const float replayRadius = static_cast<float>(geometry("replay_button_radius").at(0) *
                                                geometry("replay_button_scale").at(0));
  EXPECT_LT(replay.x + replayRadius + outline, 640);
  EXPECT_GT(replay.x - replayRadius, dev.x + radius + 100);
}

TEST(Celebration, BackGoesToTheMapOnce) {
  for (double at : {0.0, 4.0, 11.0}) {
    SCOPED_TRACE(at);
    Party p;
    ASSERT_NE(p.l, nullptr);
    p.h.step(at);
    p.h.back();
    p.h.tap(geometryPoint("replay_button_pos"));  // the same frame: no second map
    p.h.frames(2);
    EXPECT_EQ(p.h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_TRUE(p.h.host().links.empty());
  }
}

// The replay button leads to a map whose every entry is done.
TEST(Celebration, ReplayShowsTheMapWithEveryEntryDone) {
  Party p;
  ASSERT_NE(p.l, nullptr);
  ASSERT_TRUE(playfinale::pressReplay(p.h));
  auto* map = p.h.scene<SelectionScene>();
  ASSERT_NE(map, nullptr);
  p.h.step(2);
  for (int tag = 0; tag < SelectionScene::kEntries; ++tag) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(map->entryCovers[tag]->isVisible());
    ASSERT_EQ(map->entryStars[tag].size(), 3u);
    for (auto& star : map->entryStars[tag]) EXPECT_EQ(star->getOpacity(), 255);
  }
}

// The replay button's map is the only scene left, even where the celebration was pushed
// over another scene (as the random-input runs start it): a later case cannot pile a
// third scene over a forgotten one.
TEST(Celebration, ReplayLeavesOnlyTheMapWhateverStoodBelow) {
  Harness h{allCured()};
  play::pushOverDialogue(h, &LastScene::scene);
  ASSERT_EQ(h.stack().size(), 2u);
  ASSERT_TRUE(playfinale::pressReplay(h));
  h.frames(2);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
}
