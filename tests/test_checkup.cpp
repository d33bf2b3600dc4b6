// The heart patient's examination, played through the harness with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/CheckupScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Director;
using engine::Vec2;

namespace {

// The examination pushed over the title, as the dialogue pushes it.
struct ExamFixture {
  Harness h;
  CheckupScene* exam = nullptr;
  explicit ExamFixture(uint64_t seed = 1) : h(Harness::Config{{}, seed, ""}) {
    SelectionStatics::selectedPart = 2;
    Director::instance().pushScene(CheckupScene::scene());
    h.frames(1);
    exam = h.scene<CheckupScene>();
  }
};

// Index of the first recorded call containing `text` at or after `from`, or -1.
int callIndex(const RecordingAudio& a, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(a.calls.size()); ++i)
    if (a.calls[i].find(text) != std::string::npos) return i;
  return -1;
}

}  // namespace

TEST(ChestExam, PlaysThroughByTouchAndPopsBack) {
  ExamFixture f;
  ASSERT_NE(f.exam, nullptr);
  EXPECT_EQ(f.h.stack(), (std::vector<std::string>{"MainScene", "CheckupScene"}));
  ASSERT_TRUE(play::playChestExam(f.h));
  EXPECT_EQ(f.h.stack(), std::vector<std::string>{"MainScene"});
  EXPECT_EQ(f.h.host().interstitials, std::vector<std::string>{"mid"});

  // The voice lines come in the order of the steps.
  const char* lines[] = {"this patient is in lot of trouble", "Lets Check Blood Pressure",
                         "let me check the heart beat", "time to take an ECG", "give some saline",
                         "let me put the oxygen mask", "click.mp3", "switch on the light"};
  int at = 0;
  for (const char* line : lines) {
    at = callIndex(f.h.audio(), line, at);
    EXPECT_GE(at, 0) << line;
    if (at < 0) break;
  }
  // Every loop of the examination was stopped by the end.
  EXPECT_TRUE(f.h.audio().playingEffects().empty());
}
