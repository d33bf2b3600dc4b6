/*
 * Drives a case by watching which scene is on top: the dialogue gives way to an examination, then
 * a chain of treatments, then the thanks and the map. The cases differ only in the scene names and
 * functions handed to one shared routine. A fatal assertion returns at once, so no later step
 * plays on the wrong scene.
 */
#include "tests/support/PlayCases.h"

#include <gtest/gtest.h>

#include <initializer_list>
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
  // Comparing the whole stack, not just its top, also proves that no dialogue is left beneath the
  // map.
  ASSERT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
}

namespace {

using Treatment = ::testing::AssertionResult (*)(Harness&);

// The dialogue pushes the examination `exam`; once it is played, the treatment chain
// starts with scene `firstTreatment` and runs `chain` in order; then the thanks.
void caseFromDialogue(Harness& h, const char* exam, bool (*playExam)(Harness&), const char* firstTreatment,
                      std::initializer_list<Treatment> chain) {
  ASSERT_EQ(h.top(), "AnimationScene");
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, exam); }, 25)) << h.top();
  ASSERT_TRUE(playExam(h)) << exam;
  // The exam player returns true only after its scene has popped, so these 10 s don't include the
  // examination.
  ASSERT_TRUE(h.runUntil([&] { return topIs(h, firstTreatment); }, 10)) << h.top();
  for (Treatment step : chain) ASSERT_TRUE(step(h));
  ASSERT_NO_FATAL_FAILURE(thanksToMap(h));
}

}  // namespace

void heartCaseFromDialogue(Harness& h) {
  caseFromDialogue(h, "CheckupScene", playChestExam, "BodyCutScene", {bodyCut, heartOperation, stitching});
}

void earCaseFromDialogue(Harness& h) {
  caseFromDialogue(h, "EarCheckupScene", playEarExam, "EarScene", {earTreatment});
}

void lungCaseFromDialogue(Harness& h) {
  caseFromDialogue(h, "LungCheckupScene", playLungExam, "BodyCutScene", {bodyCut, lungTreatment, stitching});
}

}  // namespace play
