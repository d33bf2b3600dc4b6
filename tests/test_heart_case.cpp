// The heart patient's case played end to end by real input: the map, the dress-up room,
// the pattern game, the dialogue, the examination, the treatment chain and back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scenes/AnimationScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayCases.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayTreatment.h"
#include "tests/support/Replay.h"

using playmap::pulses;
using playmap::starsShown;

TEST(HeartCase, FromTheMapThroughTheTreatmentBackToTheMapOpensTheEarPatient) {
  Harness::Config c;
  c.store = {{"level", 1}, {"minigame1", 1}};
  Harness h(c);
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  ASSERT_NO_FATAL_FAILURE(play::heartCaseFromDialogue(h));

  EXPECT_EQ(h.store().getInteger("level"), 2);
  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  EXPECT_LT(starsShown(m, 1), 3);  // they fade in one after the other
  EXPECT_TRUE(h.runUntil([&] { return starsShown(m, 1) == 3; }, 3));
  EXPECT_TRUE(pulses(h, m, 2));  // under its cover, the newest open entry

  // The same input, replayed by the game program from a script, ends the same way.
  ProgramRun run = replayHarness(h, c, "heart-case.script");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("{\"scenes\":[\"SelectionScene\"]", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\"store\":{\"level\": 2,"), std::string::npos) << run.output;
}

TEST(HeartCase, AFreshPlayerDressesTheDoctorPassesThePatternGameAndCuresTheHeart) {
  Harness h;
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  ASSERT_TRUE(playmap::playDressUp(h, 2, 3));
  EXPECT_EQ(h.store().getInteger("level"), 1);
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  ASSERT_EQ(h.top(), "FindSpecial");
  ASSERT_TRUE(play::passFindSpecial(h, 30));
  ASSERT_NO_FATAL_FAILURE(play::heartCaseFromDialogue(h));

  EXPECT_EQ(h.store().getInteger("level"), 2);
  EXPECT_EQ(h.store().getInteger("minigame1"), 1);
  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  h.step(3);
  EXPECT_EQ(starsShown(m, 0), 3);
  EXPECT_EQ(starsShown(m, 1), 3);
  EXPECT_FALSE(m->entryCovers[1]->isVisible());
  EXPECT_TRUE(m->entryCovers[3]->isVisible());
  EXPECT_TRUE(m->entryCovers[4]->isVisible());
  EXPECT_TRUE(pulses(h, m, 2));
}

TEST(HeartCase, SkippingThePatternGameAfterARetryCuresThePatientButUnlocksNothing) {
  Harness::Config c;
  c.store = {{"level", 1}};
  Harness h(c);
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  ASSERT_TRUE(play::skipFindSpecial(h));
  ASSERT_NO_FATAL_FAILURE(play::heartCaseFromDialogue(h));

  EXPECT_EQ(h.store().getInteger("level"), 1);
  EXPECT_EQ(h.store().getInteger("minigame1"), 0);
  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(starsShown(m, 1), 0);
  EXPECT_FALSE(pulses(h, m, 2));
  EXPECT_TRUE(pulses(h, m, 1));
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  EXPECT_EQ(h.stack(), std::vector<std::string>{"FindSpecial"});
}
