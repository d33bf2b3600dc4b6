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
#include "tests/support/PlayWholeGame.h"
#include "tests/support/Replay.h"


TEST(WholeGame, FromAFreshInstallToTheCelebrationByRealInput) {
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
}
