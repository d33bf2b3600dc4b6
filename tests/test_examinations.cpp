// The three examinations side by side, each pushed over the title as the dialogue pushes
// it and played through by touch: its voice lines come in the order of its steps, lines of
// another examination's steps never come, and it pops back leaving no loop behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

namespace {

struct Exam {
  const char* scene;
  bool (*push)(Harness&);
  bool (*play)(Harness&);
  std::vector<const char*> lines;   // in this order
  std::vector<const char*> absent;  // never played
};

const Exam kExams[] = {
    {"CheckupScene", [](Harness& h) { return play::pushChestExam(h) != nullptr; }, play::playChestExam,
     {"this patient is in lot of trouble", "Lets Check Blood Pressure", "let me check the heart beat",
      "time to take an ECG", "give some saline", "let me put the oxygen mask", "click.mp3", "switch on the light"},
     {}},
    {"EarCheckupScene", [](Harness& h) { return play::pushEarExam(h) != nullptr; }, play::playEarExam,
     {"this patient is in lot of trouble", "fever thermometer", "ToolsComingGoing", "drag the light  2",
      "hmm i can see inside now", "aw time to put some ear drops  2", "give some saline", "let me put the oxygen mask",
      "xraysound", "switch on the light"},
     // No blood pressure or heart steps here, and no click at the finding.
     {"Lets Check Blood Pressure", "heart beat", "click.mp3", "ecg.wav"}},
    {"LungCheckupScene", [](Harness& h) { return play::pushLungExam(h) != nullptr; }, play::playLungExam,
     {"this patient is in lot of trouble", "fever thermometer", "ToolsComingGoing", "let me check the heart beat",
      "heart beat.wav loop", "time to take an ECG", "ecg.wav loop", "heart beat.wav loop", "time for the injection",
      "let me put the oxygen mask", "xraysound", "switch on the light"},
     {"Lets Check Blood Pressure", "give some saline", "click.mp3", "drag the light"}},
};

}  // namespace

TEST(Examinations, EachPlaysThroughByTouchWithItsVoiceLinesInOrderAndPopsBack) {
  for (const Exam& x : kExams) {
    SCOPED_TRACE(x.scene);
    Harness h;
    ASSERT_TRUE(x.push(h));
    EXPECT_EQ(h.stack(), (std::vector<std::string>{"MainScene", x.scene}));
    ASSERT_TRUE(x.play(h));
    EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(h.host().interstitials, std::vector<std::string>{"mid"});

    int at = 0;
    for (const char* line : x.lines) {
      at = play::callIndex(h.audio(), line, at);
      EXPECT_GE(at, 0) << line;
      if (at < 0) break;
    }
    for (const char* absent : x.absent) EXPECT_EQ(play::callIndex(h.audio(), absent), -1) << absent;
    // Every loop of the examination was stopped by the end.
    EXPECT_TRUE(h.audio().playingEffects().empty());
  }
}
