// Random input over every built scene, from fixed seeds: nothing may crash, the scene
// stack never empties unless the game was quit, no looping effect outlives a return to
// the map or title, and the number of live nodes settles after a few round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "scenes/BodyCutScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Harness.h"
#include "tests/support/Monkey.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayTreatment.h"

namespace {

using Store = std::vector<std::pair<std::string, int>>;

// How a scene is reached, from the title.
struct Case {
  const char* scene;
  Store store;
  bool (*enter)(Harness& h);
};

bool onTitle(Harness& h) { return h.top() == "MainScene"; }
bool toMap(Harness& h) { return playmap::openMapFromTitle(h); }
bool toEntry(Harness& h, int tag) { return playmap::openMapFromTitle(h) && playmap::tapMapEntry(h, tag); }

// Treatment and examination scenes run pushed over the heart patient's dialogue.
template <engine::Scene* (*Factory)()>
bool overDialogue(Harness& h) {
  SelectionScene::selectedPart = 2;
  play::pushOverDialogue(h, Factory);
  return true;
}

const Case kCases[] = {
    {"MainScene", {}, onTitle},
    {"SelectionScene", {{"level", 2}}, toMap},
    {"DressUpScene", {}, [](Harness& h) { return toEntry(h, 0); }},
    {"FindSpecial", {{"level", 1}}, [](Harness& h) { return toEntry(h, 1); }},
    {"AnimationScene", {{"level", 1}, {"minigame1", 1}}, [](Harness& h) { return toEntry(h, 1); }},
    {"CheckupScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&CheckupScene::scene>},
    {"BodyCutScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&BodyCutScene::scene>},
    {"HeartOperationScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&HeartOperationScene::scene>},
    {"StichingScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&StichingScene::scene>},
};

constexpr unsigned kSeeds = 6;
constexpr int kRounds = 3;
constexpr double kSecondsPerRound = 8;

class AllScenes : public ::testing::TestWithParam<Case> {};

// Each seed plays three round trips from the title into the scene and back; the node
// count on the title after each trip must not grow.
TEST_P(AllScenes, RandomInputNeverBreaksTheGame) {
  const Case& c = GetParam();
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Harness::Config config;
    config.store = c.store;
    Harness h(config);
    Monkey monkey(h, seed * 7919u + static_cast<unsigned>(std::string(c.scene).size()));
    monkey.step(0.5);
    std::vector<long> live;
    for (int round = 0; round < kRounds && !engine::Director::instance().hasEnded(); ++round) {
      ASSERT_TRUE(c.enter(h)) << "could not open " << c.scene << ", on " << h.top();
      ASSERT_EQ(h.top(), c.scene);
      std::string own = c.scene;
      monkey.play(kSecondsPerRound, [&] { return Monkey::atHome(h) && h.top() != own; });
      if (engine::Director::instance().hasEnded()) break;
      ASSERT_TRUE(monkey.goHome()) << "stuck on " << h.top() << "\n" << monkey.trail();
      live.push_back(engine::Node::liveCount());
    }
    if (monkey.failed()) continue;
    std::string counts;
    for (long n : live) counts += " " + std::to_string(n);
    if (std::getenv("WARDMEDIC_MONKEY_VERBOSE")) {
      std::string seen;
      for (auto& s : monkey.visited()) seen += " " + s;
      std::printf("%s seed %u: %d actions, live%s, seen%s%s\n", c.scene, seed, monkey.actions(), counts.c_str(),
                  seen.c_str(), engine::Director::instance().hasEnded() ? " (quit)" : "");
    }
    for (size_t i = 1; i < live.size(); ++i) EXPECT_LE(live[i], live[0]) << "live nodes on the title:" << counts;
  }
}

INSTANTIATE_TEST_SUITE_P(Monkey, AllScenes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });

}  // namespace
