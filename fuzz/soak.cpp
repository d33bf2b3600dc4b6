// Soak run: random input over every scene for a long time, under the sanitizers when
// built so. Half the rounds start from the title with stores that open every map entry;
// the others start in one examination or treatment scene pushed over a dialogue, which
// random input seldom reaches from the title. Screens of several shapes; each round
// plays up to a minute of game time, then goes home.
// Prints the input actions played, the scenes visited, the peak of live nodes and the
// peak resident memory. Usage: wardmedic_soak [ACTIONS [FIRST_SEED]] (default 1000000 1);
// a failure names its seed, which FIRST_SEED replays at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "tests/support/Harness.h"
#include "scenes/BodyCutScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/EarCheckupScene.h"
#include "scenes/EarScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/LastScene.h"
#include "scenes/LungCheckupScene.h"
#include "scenes/LungScene.h"
#include "scenes/MedicationScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Monkey.h"
#include "tests/support/PlayTreatment.h"

namespace {

long target = 1000000;
unsigned firstSeed = 1;

// Resident memory now and at its peak, in MB.
std::pair<long, long> residentMb() {
  std::ifstream in("/proc/self/status");
  long now = 0, peak = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) now = std::atol(line.c_str() + 6) / 1024;
    if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6) / 1024;
  }
  return {now, peak};
}

TEST(Soak, RandomInputOverEveryScene) {
  const std::vector<std::vector<std::pair<std::string, int>>> stores = {
      {},
      {{"level", 1}},
      {{"level", 2}, {"minigame1", 1}},
      {{"level", 3}, {"minigame1", 1}, {"minigame2", 1}},
      {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}},
      {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}, {"alldone", 1}},
  };
  // Scenes started directly, with the patient they belong to.
  const std::pair<engine::Scene* (*)(), int> direct[] = {
      {&CheckupScene::scene, 2},     {&BodyCutScene::scene, 2},    {&HeartOperationScene::scene, 2},
      {&StichingScene::scene, 2},    {&EarCheckupScene::scene, 3}, {&EarScene::scene, 3},
      {&LungCheckupScene::scene, 4}, {&BodyCutScene::scene, 4},    {&LungScene::scene, 4},
      {&StichingScene::scene, 4},    {&MedicationScene::scene, 5}, {&LastScene::scene, 5},
  };
  const std::pair<int, int> screens[] = {{640, 960}, {1080, 2340}, {480, 800}, {1536, 2048}};
  const auto start = std::chrono::steady_clock::now();
  long actions = 0, peakNodes = 0, rounds = 0, gameSeconds = 0;
  std::set<std::string> visited;
  std::string failedSeeds;
  for (unsigned seed = firstSeed; actions < target; ++seed, ++rounds) {
    Harness::Config config;
    config.store = stores[seed % stores.size()];
    std::tie(config.pixelWidth, config.pixelHeight) = screens[seed % 4];
    config.seed = seed;
    Harness h(config);
    Monkey monkey(h, seed * 2654435761u);
    const bool pushed = seed % 2 == 1;
    if (pushed) {
      const auto& [factory, part] = direct[(seed / 2) % std::size(direct)];
      SelectionScene::selectedPart = part;
      play::pushOverDialogue(h, factory);
    }
    monkey.play(60, [&] {
      peakNodes = std::max(peakNodes, engine::Node::liveCount());
      return pushed && h.top() == "Scene";  // back on the stand-in dialogue
    });
    if (!pushed && !engine::Director::instance().hasEnded()) EXPECT_TRUE(monkey.goHome()) << "stuck on " << h.top();
    actions += monkey.actions();
    gameSeconds += static_cast<long>(h.frameCount() / 60);
    visited.insert(monkey.visited().begin(), monkey.visited().end());
    if (monkey.failed()) failedSeeds += " " + std::to_string(seed);  // reported above; play on
    if (rounds % 200 == 0) {
      std::printf("soak: %ld actions, %ld rounds, RSS %ld MB\n", actions, rounds + 1, residentMb().first);
      std::fflush(stdout);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto [rss, peakRss] = residentMb();
  visited.erase("Scene");  // the stand-in dialogue
  std::string scenes;
  for (const auto& s : visited) scenes += " " + s;
  std::printf("soak: %ld input actions in %ld rounds (%ld s of game time, %.0f s wall)\n", actions, rounds,
              gameSeconds, wall);
  std::printf("soak: %zu scenes visited:%s\n", visited.size(), scenes.c_str());
  std::printf("soak: peak live nodes %ld; RSS %ld MB at the end, %ld MB at its peak\n", peakNodes, rss, peakRss);
  std::printf("soak: failed seeds:%s\n", failedSeeds.empty() ? " none" : failedSeeds.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) target = std::max(1L, std::atol(argv[1]));
  if (argc > 2) firstSeed = static_cast<unsigned>(std::max(1L, std::atol(argv[2])));
  return RUN_ALL_TESTS();
}
