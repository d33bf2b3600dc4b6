#include "tests/support/PlayCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/AnimationScene.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayTreatment.h"

namespace play {

namespace {
bool topIs(Harness& h, const char* name) { return h.top() == name; }
}  // namespace

void thanksToMap(Harness& h) {
  ASSERT_EQ(h.top(), "AnimationScene");
  auto* a = h.scene<AnimationScene>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->mapButton->isVisible());
  EXPECT_FALSE(a->dialogueSkipButton->isVisible());
  EXPECT_TRUE(h.runUntil([a] { return a->typedText == "Thank you Doctor...."; }, 5)) << a->typedText;
  h.tap(Harness::centre(a->mapButton));
  h.step(1.1);  // the cross-fade
  ASSERT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
}

void heartCaseFromDialogue(Harness& h) {
  ASSERT_EQ(h.top(), "AnimationScene");
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "CheckupScene"); }, 25)) << h.top();
  ASSERT_TRUE(playChestExam(h));
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "BodyCutScene"); }, 10)) << h.top();
  ASSERT_TRUE(bodyCut(h));
  ASSERT_TRUE(heartOperation(h));
  ASSERT_TRUE(stitching(h));
  ASSERT_NO_FATAL_FAILURE(thanksToMap(h));
}

void earCaseFromDialogue(Harness& h) {
  ASSERT_EQ(h.top(), "AnimationScene");
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "EarCheckupScene"); }, 25)) << h.top();
  ASSERT_TRUE(playEarExam(h));
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "EarScene"); }, 10)) << h.top();
  ASSERT_TRUE(earTreatment(h));
  ASSERT_NO_FATAL_FAILURE(thanksToMap(h));
}

void lungCaseFromDialogue(Harness& h) {
  ASSERT_EQ(h.top(), "AnimationScene");
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "LungCheckupScene"); }, 25)) << h.top();
  ASSERT_TRUE(playLungExam(h));
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, "BodyCutScene"); }, 10)) << h.top();
  ASSERT_TRUE(bodyCut(h));
  ASSERT_TRUE(lungTreatment(h));
  ASSERT_TRUE(stitching(h));
  ASSERT_NO_FATAL_FAILURE(thanksToMap(h));
}

}  // namespace play
