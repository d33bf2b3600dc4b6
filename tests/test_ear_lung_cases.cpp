// The ear and lung patients' cases played end to end by real input, each from the store
// a player has after the case before it: the map's pulsing entry, the mini-game, the
// dialogue, the examination, the treatment chain, the thanks and the map button. A game
// failed, retried and skipped still runs the case, but unlocks nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenes/SelectionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayCases.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/Replay.h"

namespace {

using playmap::pulses;
using playmap::starsShown;
using Store = std::vector<std::pair<std::string, int>>;

struct CaseRun {
  const char* name;
  Store before;                  // what the player has when the case opens
  int entry;                     // the map entry of the case
  bool (*pass)(Harness&);        // passes the mini-game and leaves by next
  bool (*skip)(Harness&);        // fails, retries, fails and skips
  void (*play)(Harness&);        // the case from its dialogue to the map
  const char* gameKey;           // set by a pass
  const char* script;            // left in the build folder
};

bool passGerms(Harness& h) { return play::passHitMiniGame(h, 300); }
bool passJumps(Harness& h) { return play::passJumpingGame(h, 30); }

const CaseRun kCases[] = {
    {"Ear", {{"level", 2}, {"minigame1", 1}}, 2, passGerms, play::skipHitMiniGame, play::earCaseFromDialogue,
     "minigame2", "ear-case.script"},
    {"Lung", {{"level", 3}, {"minigame1", 1}, {"minigame2", 1}}, 3, passJumps, play::skipJumpingGame,
     play::lungCaseFromDialogue, "minigame3", "lung-case.script"},
};

void PrintTo(const CaseRun& c, std::ostream* os) { *os << c.name; }

class Cases : public ::testing::TestWithParam<CaseRun> {};

TEST_P(Cases, PassingTheGameAndCuringThePatientOpensTheNextEntry) {
  const CaseRun& c = GetParam();
  Harness::Config config;
  config.store = c.before;
  Harness h(config);
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  auto* before = h.scene<SelectionScene>();
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(pulses(h, before, c.entry)) << "the case to play is the one the map points at";
  ASSERT_TRUE(playmap::tapMapEntry(h, c.entry));
  ASSERT_TRUE(c.pass(h));
  ASSERT_NO_FATAL_FAILURE(c.play(h));

  EXPECT_EQ(h.store().getInteger("level"), c.entry + 1);
  EXPECT_EQ(h.store().getInteger(c.gameKey), 1);
  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(h.runUntil([&] { return starsShown(m, c.entry) == 3; }, 3)) << "entry " << c.entry << " done";
  EXPECT_TRUE(pulses(h, m, c.entry + 1)) << "the next entry is open";

  ProgramRun run = replayHarness(h, config, c.script);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("{\"scenes\":[\"SelectionScene\"]", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\"level\": " + std::to_string(c.entry + 1)), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(std::string("\"") + c.gameKey + "\": 1"), std::string::npos) << run.output;
}

TEST_P(Cases, ASkippedGameRunsTheCaseButUnlocksNothing) {
  const CaseRun& c = GetParam();
  Harness::Config config;
  config.store = c.before;
  Harness h(config);
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, c.entry));
  ASSERT_TRUE(c.skip(h));
  ASSERT_NO_FATAL_FAILURE(c.play(h));

  EXPECT_EQ(h.store().getInteger("level"), c.entry);
  EXPECT_EQ(h.store().getInteger(c.gameKey), 0);
  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  h.step(3);
  EXPECT_EQ(starsShown(m, c.entry), 0);
  EXPECT_TRUE(pulses(h, m, c.entry)) << "the same case waits to be played again";
  ASSERT_TRUE(playmap::tapMapEntry(h, c.entry));
  EXPECT_NE(h.top(), "AnimationScene") << "its game comes first again";
}

INSTANTIATE_TEST_SUITE_P(EarAndLung, Cases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CaseRun>& info) { return std::string(info.param.name); });

}  // namespace
