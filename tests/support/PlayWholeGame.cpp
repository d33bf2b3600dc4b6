/*
 * Plays the game from title to replay in one run, and picks the frames at which pictures of a run
 * are taken. GalleryVisits works in two stages: watch() is called again and again during a run to
 * log visits, then markShots() turns the finished log into marks. The log must be complete first,
 * since a shot's place depends on how long the visit lasted.
 */
#include "tests/support/PlayWholeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scenes/FindSpecial.h"
#include "tests/support/PlayCases.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"

namespace play {

namespace {

// Seconds after a scene came to the top at which its picture tells most (a mini-game in
// full play, an examination with its tools out); a scene left sooner is shot half-way.
double tellingMoment(const std::string& scene) {
  static const std::map<std::string, double> moments = {
      {"MainScene", 3.5},        {"SelectionScene", 2.5}, {"DressUpScene", 4},    {"FindSpecial", 9},
      {"AnimationScene", 7},     {"CheckupScene", 9},     {"BodyCutScene", 5},    {"HeartOperationScene", 6},
      {"StichingScene", 5},      {"HitMiniGame", 14},     {"EarCheckupScene", 9}, {"EarScene", 6},
      {"JumpingGame", 10},       {"LungCheckupScene", 9}, {"LungScene", 6},      {"MedicationScene", 5},
      {"LastScene", 5}};
  auto it = moments.find(scene);
  return it == moments.end() ? 2 : it->second;
}

}  // namespace

void GalleryVisits::watch(Harness& h) {
  std::string top = h.top();
  // A new visit begins only when the name changes, so coming back to a scene later adds a second
  // entry. Its end moves along with each call.
  if (all.empty() || all.back().scene != top) all.push_back({top, h.frameCount(), h.frameCount()});
  all.back().to = h.frameCount();
  // The test for an empty list is needed because all_of is true for no faces at all.
  if (auto* game = h.scene<FindSpecial>(); game && game->patternActive && !game->faces.empty() &&
                                           std::all_of(game->faces.begin(), game->faces.end(),
                                                       [](const auto& f) { return f->getOpacity() == 255; }))
    facesShown.push_back(h.frameCount());
}

long GalleryVisits::tellingFrame(const Visit& v, long at) const {
  if (v.scene != "FindSpecial") return at;
  // The binary search relies on the frames having been logged in rising order. With frames 500 and
  // 640 logged and `at` 520, a visit that lasts to 700 gives 640, while one that ends at 600 keeps
  // 520.
  auto it = std::lower_bound(facesShown.begin(), facesShown.end(), at);
  return it != facesShown.end() && *it <= v.to ? *it : at;
}

void GalleryVisits::markShots(Harness& h, const std::string& prefix) const {
  std::map<std::string, bool> shot;
  for (const Visit& v : all) {
    if (v.scene.empty() || shot[v.scene]) continue;
    shot[v.scene] = true;
    long stay = v.to - v.from;
    // A visit of 100 frames whose moment would come at frame 300 is shot 50 frames in.
    long at = v.from + std::min<long>(static_cast<long>(tellingMoment(v.scene) / Harness::kStep), stay / 2);
    h.markShot(tellingFrame(v, at), prefix + v.scene + ".png");
  }
}

void wholeGame(Harness& h) {
  h.step(4);  // the title's entrance
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  ASSERT_TRUE(playmap::playDressUp(h, 2, 3));

  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  ASSERT_TRUE(passFindSpecial(h, 30));
  // A fatal failure in a called void function only leaves that function, so this wrapper is needed
  // to end the run here too.
  ASSERT_NO_FATAL_FAILURE(heartCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 2);

  ASSERT_TRUE(playmap::tapMapEntry(h, 2));
  ASSERT_TRUE(passHitMiniGame(h, 300));
  ASSERT_NO_FATAL_FAILURE(earCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 3);

  ASSERT_TRUE(playmap::tapMapEntry(h, 3));
  ASSERT_TRUE(passJumpingGame(h, 30));
  ASSERT_NO_FATAL_FAILURE(lungCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 4);

  h.step(2);
  ASSERT_TRUE(playfinale::playFinale(h));
  ASSERT_EQ(h.top(), "LastScene");
  h.step(10);  // the banner, the balloons and the confetti
  ASSERT_TRUE(playfinale::pressReplay(h));
  h.step(3);
}

}  // namespace play
