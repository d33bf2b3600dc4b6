// Random input over every built scene, from fixed seeds: nothing may crash, the scene
// stack never empties unless the game was quit, no looping effect outlives a return to
// the map or title, and the number of live nodes settles after a few round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "scenes/BodyCutScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/EarCheckupScene.h"
#include "scenes/EarScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "scenes/LungCheckupScene.h"
#include "scenes/LungScene.h"
#include "scenes/MedicationScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "shared/Progress.h"
#include "tests/support/Harness.h"
#include "tests/support/Monkey.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayTreatment.h"

namespace {

using Store = std::vector<std::pair<std::string, int>>;

// How a scene is reached from the title, and how far into it each round plays by the
// scene's own steps before the random input starts (seed n plays n - 1 steps, up to
// `headSteps`), so that the later steps meet random input too, and a scene left half-way
// is entered again at the same place.
struct Case {
  const char* scene;
  Store store;
  bool (*enter)(Harness& h);
  void (*headStart)(Harness& h, int steps) = nullptr;
  int headSteps = 0;
};

// Test output names a case by its scene, not by the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

bool onTitle(Harness& h) { return h.top() == "MainScene"; }
bool toMap(Harness& h) { return playmap::openMapFromTitle(h); }
bool toEntry(Harness& h, int tag) { return playmap::openMapFromTitle(h) && playmap::tapMapEntry(h, tag); }

// A mini-game opens from its map entry until it has been passed: a pass in an earlier
// round would open the dialogue instead.
template <const char* const& Key, int Tag>
bool toUnpassedGame(Harness& h) {
  progress::reset(Key, 0);
  return toEntry(h, Tag);
}

// Treatment and examination scenes run pushed over their patient's dialogue (the heart
// patient's unless `Part` names another case).
template <engine::Scene* (*Factory)(), int Part = 2>
bool overDialogue(Harness& h) {
  SelectionScene::selectedPart = Part;
  play::pushOverDialogue(h, Factory);
  return true;
}

// ---- head starts: played by the play helpers; a step that does not come is simply left.

void dressUpStart(Harness& h, int steps) {
  if (steps >= 1) playmap::openCoatList(h);
  if (steps >= 2) playmap::chooseCoat(h, 2);
  if (steps >= 3) playmap::openCapList(h) && playmap::chooseCap(h, 1);
}

bool swatGerm(Harness& h, HitMiniGame* game) {
  engine::Sprite* germ = play::waitForItem(h, game, HitMiniGame::kGerm, 10);
  if (germ) h.tap(play::itemPoint(game, germ));
  return germ != nullptr;
}

// A mini-game: play pressed, then three good moves, then played on to `Score`.
template <class Game, bool (*GoodMove)(Harness&, Game*), bool (*PlayTo)(Harness&, Game*, int), int Score>
void miniGameStart(Harness& h, int steps) {
  auto* game = h.scene<Game>();
  if (!game) return;
  play::pressPlay(h, game);
  if (steps >= 2)
    for (int i = 0; i < 3; ++i) GoodMove(h, game);
  if (steps >= 3) PlayTo(h, game, Score);
}

void dialogueStart(Harness& h, int steps) {
  if (steps == 1) h.step(10);  // the first lines are typed
  if (steps >= 2) h.runUntil([&] { return h.top() == "CheckupScene"; }, 25);
  if (steps >= 3 && play::playChestExam(h)) h.step(1);  // back in the dialogue, before the incision
}

// An examination's steps in order up to the x-ray, without the finishing tap.
template <class Exam>
void examStart(Harness& h, int steps) {
  Exam e(h);
  e.play(0, std::min(steps, Exam::kSteps - 1), false);
}

void bodyCutStart(Harness& h, int steps) {
  auto* s = h.scene<BodyCutScene>();
  if (!s || !h.runUntil([&] { return s->cottonActive; }, 3)) return;
  play::takeCottonAndRub(h, s, 85);
  h.up(play::rubPoint(s));
  if (steps < 2 || !h.runUntil([&] { return s->cutterActive; }, 2)) return;
  play::takeCutterAndCut(h, s, 101);
  h.up(play::cutPoint(s));
  if (steps < 3 || !h.runUntil([&] { return s->snacher1Active; }, 2)) return;
  play::placeRetractor(h, s, 1);
}

void heartOperationStart(Harness& h, int steps) {
  auto* s = h.scene<HeartOperationScene>();
  if (!s) return;
  for (int i = 0; i < 4; ++i) play::firstInstrumentPoint(h, s);
  if (steps < 2) return;
  h.tap(Harness::centre(s->trayTool2));
  h.step(1.0);
  for (int i = 0; i < 4; ++i) play::scissorsCut(h, s);
  if (steps < 3) return;
  play::tube(h, s, 1);
  play::tube(h, s, 2);
}

void stitchingStart(Harness& h, int steps) {
  auto* s = h.scene<StichingScene>();
  if (!s || !h.runUntil([&] { return s->needleActive; }, 3)) return;
  for (int i = 0; i < std::min(4, 2 * steps); ++i) play::stitch(h, s);
  if (steps >= 3) play::bandage(h, s);
}

// Medicines given in each card's order: one, a full card, then all but the last.
void medicationStart(Harness& h, int steps) {
  const int gives = steps == 1 ? 1 : steps == 2 ? 3 : 8;
  int given = 0;
  auto* room = h.scene<MedicationScene>();
  for (int k = 1; k <= 3 && given < gives && room; ++k)
    for (int step = 0; step < 3; ++step) {
      if (given == gives || !playfinale::waitForPicking(h)) return;
      if (!playfinale::giveMedicine(h, playfinale::shownOnCard(room, k), k)) return;
      ++given;
    }
}

const Store kAllCured = playfinale::allCured().store;

// The ear treatment runs over the ear patient's dialogue, the lung surgery over the lung
// patient's (the incision replaces itself with it there).
void earStart(Harness& h, int steps) {
  auto* s = h.scene<EarScene>();
  if (!s) return;
  ::testing::AssertionResult (*order[])(Harness&, EarScene*) = {&play::earWater, &play::earCleaner, &play::earLaser,
                                                                &play::earPicker};
  for (int i = 0; i < steps && i < 4; ++i)
    if (!order[i](h, s)) return;
}

void lungStart(Harness& h, int steps) {
  auto* s = h.scene<LungScene>();
  if (!s || !play::lungSuction(h, s)) return;
  if (steps >= 2) play::lungLaser(h, s);
}

const Case kCases[] = {
    {"MainScene", {}, onTitle},
    {"SelectionScene", {{"level", 2}}, toMap},
    {"DressUpScene", {}, [](Harness& h) { return toEntry(h, 0); }, dressUpStart, 3},
    {"FindSpecial", {{"level", 1}}, toUnpassedGame<keys::minigame1, 1>,
     miniGameStart<FindSpecial, play::answerRight, play::playFindSpecialTo, 30>, 3},
    {"AnimationScene", {{"level", 1}, {"minigame1", 1}}, [](Harness& h) { return toEntry(h, 1); }, dialogueStart,
     3},
    {"CheckupScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&CheckupScene::scene>,
     examStart<play::ChestExam>, 7},
    {"EarCheckupScene", {{"level", 2}, {"minigame1", 1}, {"minigame2", 1}},
     overDialogue<&EarCheckupScene::scene, 3>, examStart<play::EarExam>, 6},
    {"LungCheckupScene", {{"level", 3}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}},
     overDialogue<&LungCheckupScene::scene, 4>, examStart<play::LungExam>, 6},
    {"BodyCutScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&BodyCutScene::scene>, bodyCutStart, 3},
    {"HeartOperationScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&HeartOperationScene::scene>,
     heartOperationStart, 3},
    {"StichingScene", {{"level", 1}, {"minigame1", 1}}, overDialogue<&StichingScene::scene>, stitchingStart, 3},
    {"MedicationScene", kAllCured, [](Harness& h) { return toEntry(h, 4); }, medicationStart, 3},
    {"LastScene", kAllCured, [](Harness& h) { return toEntry(h, 4) && playfinale::playMedication(h); }},
    {"JumpingGame", {{"level", 3}, {"minigame1", 1}, {"minigame2", 1}}, toUnpassedGame<keys::minigame3, 3>,
     miniGameStart<JumpingGame, play::safeJump, play::playJumpingGameTo, 30>, 3},
    {"EarScene", {{"level", 2}, {"minigame1", 1}, {"minigame2", 1}}, overDialogue<&EarScene::scene, 3>, earStart,
     4},
    {"LungScene", {{"level", 3}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}},
     overDialogue<&LungScene::scene, 4>, lungStart, 2},
    {"HitMiniGame", {{"level", 2}, {"minigame1", 1}}, toUnpassedGame<keys::minigame2, 2>,
     miniGameStart<HitMiniGame, swatGerm, play::playHitMiniGameTo, 300>, 3},
};

// Each scene gets its own input streams.
unsigned nameHash(const char* name) {
  unsigned x = 2166136261u;
  for (const char* p = name; *p; ++p) x = (x ^ static_cast<unsigned char>(*p)) * 16777619u;
  return x;
}

constexpr unsigned kSeeds = 8;
constexpr int kRounds = 3;
constexpr double kSecondsPerRound = 8;

class AllScenes : public ::testing::TestWithParam<Case> {};

// Each seed plays three round trips from the title into the scene and back; the node
// count on the title after each trip must not grow past the first trip's.
// WARDMEDIC_MONKEY_VERBOSE=1 prints each seed, what it reached and the log.
TEST_P(AllScenes, RandomInputNeverBreaksTheGame) {
  const Case& c = GetParam();
  // More seeds can be asked for when hunting a fault by hand.
  const char* more = std::getenv("WARDMEDIC_MONKEY_SEEDS");
  const unsigned seeds = more ? static_cast<unsigned>(std::atoi(more)) : kSeeds;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Harness::Config config;
    config.store = c.store;
    // Screens of other shapes than the design's.
    const std::pair<int, int> screens[] = {{640, 960}, {1080, 2340}, {480, 800}, {1536, 2048}};
    std::tie(config.pixelWidth, config.pixelHeight) = screens[seed % 4];
    Harness h(config);
    Monkey monkey(h, seed * 7919u + nameHash(c.scene));
    const bool verbose = std::getenv("WARDMEDIC_MONKEY_VERBOSE") != nullptr;
    if (verbose) std::printf("%s seed %u\n", c.scene, seed);  // a crash names its seed
    monkey.step(0.5);
    std::vector<long> live;
    for (int round = 0; round < kRounds && !engine::Director::instance().hasEnded(); ++round) {
      ASSERT_TRUE(c.enter(h)) << "could not open " << c.scene << ", on " << h.top();
      ASSERT_EQ(h.top(), c.scene);
      int steps = c.headSteps ? static_cast<int>((seed - 1) % (c.headSteps + 1)) : 0;
      if (steps > 0) c.headStart(h, steps);
      std::string own = c.scene;
      monkey.play(kSecondsPerRound, [&] { return (Monkey::atHome(h) && h.top() != own) || h.top() == "Scene"; });
      if (engine::Director::instance().hasEnded()) break;
      ASSERT_TRUE(monkey.goHome()) << "stuck on " << h.top() << "\n" << monkey.trail();
      live.push_back(engine::Node::liveCount());
    }
    if (monkey.failed()) continue;
    std::string counts;
    for (long n : live) counts += " " + std::to_string(n);
    if (verbose) {
      for (auto& l : h.logLines()) std::printf("log: %s\n", l.c_str());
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
