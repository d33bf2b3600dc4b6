// The benchmark's measurements of the real game, run small so that they keep working:
// every figure comes out and describes the play it measured. No timing is judged here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "tests/support/Harness.h"

namespace {

bench::Replay firstVisit() {
  bench::Replay r;
  r.assetRoot = assetRoot();
  std::string error;
  EXPECT_TRUE(bench::loadScript(std::string(WARDMEDIC_SOURCE_DIR) + "/tests/scripts/first_visit.txt", r.script, error))
      << error;
  r.width = 64;
  r.height = 96;
  r.repeats = 2;
  return r;
}

}  // namespace

TEST(Bench, EveryScenePlayedGetsItsBusiestFrameDrawnAgain) {
  const bench::Replay r = firstVisit();
  const std::vector<bench::SceneCost> costs = bench::busiestFrames(r);
  std::vector<std::string> scenes;
  for (const auto& c : costs) scenes.push_back(c.scene);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainScene", "SelectionScene", "DressUpScene"}));
  const long lastFrame = std::lround((r.script.back().time + 1.0) * 60);
  for (const auto& c : costs) {
    SCOPED_TRACE(c.scene);
    EXPECT_TRUE(c.reproduced);  // the second play drew the very frame the survey chose
    EXPECT_GT(c.quads, 0);
    EXPECT_GT(c.pixels, r.width * r.height);  // a full-screen background at least
    EXPECT_GT(c.frame, 0);
    EXPECT_LE(c.frame, lastFrame);
    EXPECT_GT(c.medianMs, 0);
    EXPECT_LE(c.bestMs, c.medianMs);
  }
}

TEST(Bench, TheWholePlayIsReplayedHeadlessInAChildProcess) {
  const bench::Replay r = firstVisit();
  bench::WholeGame w = bench::wholeGame(r);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.frames, std::lround((r.script.back().time + 1.0) * 60));
  EXPECT_NEAR(w.gameSeconds, w.frames / 60.0, 1e-6);
  EXPECT_EQ(w.scenes, 4);  // the title, the map, the dress-up room, the map again
  EXPECT_GT(w.peakTextureMB, 1.0);  // at least the full-screen backgrounds
  EXPECT_GT(w.peakResidentMB, w.peakTextureMB);
  EXPECT_GT(w.wallSeconds, 0);

  bench::Replay broken = r;
  std::string error;
  EXPECT_FALSE(bench::loadScript("/nonexistent/script.txt", broken.script, error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(Bench, StartUpSplitsIntoFirstFrameScreenshotAndExit) {
  bench::StartupSplit s = bench::startupSplit(std::string(WARDMEDIC_BUILD_DIR) + "/wardmedic", assetRoot(), 1);
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_GT(s.firstFrameMs, 0);
  EXPECT_GE(s.shotMs, 0);
  EXPECT_GE(s.exitMs, s.firstFrameMs + s.shotMs);

  bench::StartupSplit missing = bench::startupSplit("/nonexistent/wardmedic", assetRoot(), 1);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("not found"), std::string::npos);
}
