// Input recorded in the harness plays the same through the program's --script option.
#include <gtest/gtest.h>

#include "scenes/MainScene.h"
#include "tests/support/Harness.h"
#include "tests/support/Replay.h"

TEST(ScriptReplay, TitleInputRecordedInTheHarnessEndsTheSameInTheProgram) {
  Harness::Config c;
  c.seed = 7;
  c.store = {{"score", 12}};
  Harness h(c);
  h.step(0.5);
  h.back();  // the quit dialog opens and closes again with a second Back
  h.step(1.0);
  h.back();
  h.step(1.0);
  h.tap(Harness::centre(h.scene<MainScene>()->playButton));
  h.step(1.5);
  ASSERT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});

  const std::string script = h.recordedScript();
  EXPECT_NE(script.find(" down "), std::string::npos);
  EXPECT_NE(script.find(" back"), std::string::npos);
  ProgramRun run = replayHarness(h, c);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.rfind("{\"scenes\":[\"SelectionScene\"]", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\"score\": 12"), std::string::npos) << run.output;
}
