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
#include <string>
#include <vector>

#include "scenes/FindSpecial.h"
#include "scenes/SelectionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayWholeGame.h"
#include "tests/support/Replay.h"
#include "tests/support/TempDir.h"


TEST(WholeGame, FromAFreshInstallToTheCelebrationByRealInput) {
  // What the map shows at the end, and a copy of the progress file it was saved to.
  TempDir kept{"whole-game"};
  std::string storeCopy;
  std::vector<bool> covered;
  std::vector<int> stars;
  {
    auto wall = std::chrono::steady_clock::now();
    Harness h;
    play::GalleryVisits visits;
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
    h.step(2);
    for (int tag = 0; tag < 5; ++tag) {
      covered.push_back(map->entryCovers[tag]->isVisible());
      stars.push_back(playmap::starsShown(map, tag));
    }
    storeCopy = kept.file("store.txt", readText(h.storeFile()));
  }

  // A new run on the same progress file shows the map as this one left it: the same
  // entries open, each with the same stars.
  Harness again(Harness::Config{{}, 1, storeCopy});
  ASSERT_TRUE(playmap::openMapFromTitle(again));
  again.step(2);
  auto* reopened = again.scene<SelectionScene>();
  ASSERT_NE(reopened, nullptr);
  for (int tag = 0; tag < 5; ++tag) {
    EXPECT_EQ(reopened->entryCovers[tag]->isVisible(), covered[tag]) << "entry " << tag;
    EXPECT_EQ(playmap::starsShown(reopened, tag), stars[tag]) << "entry " << tag;
  }
}
