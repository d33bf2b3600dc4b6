// The whole game from a fresh install, by real input only: the title, the map, the
// dress-up room, the three mini-games passed, the three cases cured, the medication room
// and the celebration, then the replay button's map with every entry done. The same
// input replays through the game program to the same end; the script is left in the
// build folder (whole-game.script), and a copy with a screenshot of every scene at a
// telling moment (gallery.script) for `make gallery`.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "scenes/FindSpecial.h"
#include "scenes/SelectionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayWholeGame.h"
#include "tests/support/Replay.h"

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

// Watches the top of the stack: when each scene class first came up and how long it stayed.
struct Visits {
  struct Visit {
    std::string scene;
    long from, to;
  };
  std::vector<Visit> all;
  std::vector<long> facesShown;  // frames at which the pattern game's faces all stand in full view
  void watch(Harness& h) {
    std::string top = h.top();
    if (all.empty() || all.back().scene != top) all.push_back({top, h.frameCount(), h.frameCount()});
    all.back().to = h.frameCount();
    if (auto* game = h.scene<FindSpecial>(); game && game->patternActive && !game->faces.empty() &&
                                             std::all_of(game->faces.begin(), game->faces.end(),
                                                         [](const auto& f) { return f->getOpacity() == 255; }))
      facesShown.push_back(h.frameCount());
  }
  // The pattern game is shot while a pattern waits for its answer, at or after its moment.
  long tellingFrame(const Visit& v, long at) const {
    if (v.scene != "FindSpecial") return at;
    auto it = std::lower_bound(facesShown.begin(), facesShown.end(), at);
    return it != facesShown.end() && *it <= v.to ? *it : at;
  }
  // One shot per scene class, at its first visit.
  void markShots(Harness& h) const {
    std::map<std::string, bool> shot;
    for (const Visit& v : all) {
      if (v.scene.empty() || shot[v.scene]) continue;
      shot[v.scene] = true;
      long stay = v.to - v.from;
      long at = v.from + std::min<long>(static_cast<long>(tellingMoment(v.scene) / Harness::kStep), stay / 2);
      h.markShot(tellingFrame(v, at), v.scene + ".png");
    }
  }
};

}  // namespace

TEST(WholeGame, FromAFreshInstallToTheCelebrationByRealInput) {
  auto wall = std::chrono::steady_clock::now();
  Harness h;
  Visits visits;
  h.afterFrame = [&] { visits.watch(h); };

  ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
  h.afterFrame = nullptr;

  for (const char* key : {"alldone", "minigame1", "minigame2", "minigame3"}) EXPECT_EQ(h.store().getInteger(key), 1) << key;
  EXPECT_EQ(h.store().getInteger("level"), 4);
  auto* map = h.scene<SelectionScene>();
  ASSERT_NE(map, nullptr);
  for (int tag = 0; tag < 5; ++tag) EXPECT_FALSE(map->entryCovers[tag]->isVisible()) << "entry " << tag;

  const double gameSeconds = h.frameCount() * Harness::kStep;
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  std::printf("whole game: %.1f s of game time in %.2f s of wall time, %zu scene visits\n", gameSeconds, wallSeconds,
              visits.all.size());

  visits.markShots(h);
  const std::string build = WARDMEDIC_BUILD_DIR;
  std::ofstream(build + "/whole-game.script") << h.recordedScript();
  std::ofstream(build + "/gallery.script") << h.recordedScript(true);

  ProgramRun run = replayScript(h.recordedScript(), {}, 1, gameSeconds);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("{\"scenes\":[\"SelectionScene\"]", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\"alldone\": 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"level\": 4"), std::string::npos) << run.output;
}
