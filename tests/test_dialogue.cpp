// The patient dialogue: its timings, the skip, the pushes of the examination and the
// treatment, the unlock of the next map entry and the exits, through the harness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/AnimationScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Director;

namespace {

// The dialogue started as the map starts it: the running scene replaced by it.
struct DialogueFixture {
  Harness h;
  AnimationScene* dialogue = nullptr;
  DialogueFixture(int part, std::vector<std::pair<std::string, int>> store = {})
      : h(Harness::Config{std::move(store), 1, ""}) {
    SelectionStatics::selectedPart = part;
    SelectionStatics::minigame1 = h.store().getInteger("minigame1");
    SelectionStatics::minigame2 = h.store().getInteger("minigame2");
    SelectionStatics::minigame3 = h.store().getInteger("minigame3");
    Director::instance().replaceScene(AnimationScene::scene());
    h.frames(1);
    dialogue = h.scene<AnimationScene>();
  }
  // Game seconds, frame by frame, until `cond` holds; -1 when it did not within `max`.
  double secondsUntil(const std::function<bool()>& cond, double max) {
    for (int i = 0; i <= static_cast<int>(max / Harness::kStep); ++i) {
      if (cond()) return i * Harness::kStep;
      h.frames(1);
    }
    return -1;
  }
  bool topIs(const std::string& name) const { return h.top() == name; }
  // The scene pushed over the dialogue returns to it: a stand-in pops itself on its
  // first frame, a built one is taken off the stack as its own exit would take it.
  bool pushedSceneReturns(const std::string& name) {
    if (secondsUntil([&] { return topIs(name); }, 30) < 0) return false;
    h.frames(2);
    if (topIs(name)) {
      Director::instance().popScene();
      h.frames(1);
    }
    return topIs("AnimationScene");
  }
  void tapSkip() { h.tap(Harness::centre(dialogue->dialogueSkipButton)); }
};

constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST(Dialogue, LinesComeAtSixTwelveSixteenAndTheExaminationAtTwenty) {
  DialogueFixture f(2);
  ASSERT_NE(f.dialogue, nullptr);
  AnimationScene* d = f.dialogue;
  EXPECT_EQ(d->fullText, "Doctor, please help me. . . .");
  struct Line {
    double at;
    const char* text;
  };
  const Line lines[] = {{6, "What happened to you ."},
                        {12, "I Have Chest Pain."},
                        {16, "Let me have a few Tests."},
                        {20, "Your Heart is weak , It will require emergency Surgery."}};
  double now = 0;
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    double t = f.secondsUntil([&] { return d->fullText == l.text; }, 10);
    ASSERT_GE(t, 0);
    now += t;
    EXPECT_NEAR(now, l.at, 2 * kFrame);
  }
  // The examination runs from the frame after the diagnosis starts.
  f.h.frames(1);
  EXPECT_EQ(f.h.stack(), (std::vector<std::string>{"AnimationScene", "CheckupScene"}));
  EXPECT_EQ(d->textCount, 4);
}

TEST(Dialogue, TypewriterShowsOneCharacterPerTenthOfTheCurrentLineOnly) {
  DialogueFixture f(2);
  AnimationScene* d = f.dialogue;
  ASSERT_GE(f.secondsUntil([&] { return d->textCount == 1; }, 7), 0);
  const std::string line = "What happened to you .";
  for (int i = 0; i < 40; ++i) {
    // Never more than the line being typed, never a piece of the line before.
    ASSERT_EQ(line.compare(0, d->typedText.size(), d->typedText), 0) << d->typedText;
    // The label keeps the old line until the first character of the new one.
    if (!d->typedText.empty()) {
      EXPECT_EQ(d->dialogueLabel->getString(), d->typedText);
    }
    f.h.step(0.1);
  }
  EXPECT_EQ(d->typedText, line);
  // From the start of a line: incomplete shortly before n tenths, complete at n tenths.
  ASSERT_GE(f.secondsUntil([&] { return d->textCount == 2; }, 7), 0);
  const std::string pain = "I Have Chest Pain.";
  f.h.step((static_cast<int>(pain.size()) - 2) * 0.1);
  EXPECT_LT(d->typedText.size(), pain.size());
  f.h.step(0.2 + kFrame);
  EXPECT_EQ(d->typedText, pain);
}

TEST(Dialogue, EachPatientHasItsPictureLinesAndScenes) {
  struct Case {
    int part;
    const char* picture;
    const char* cry;
    const char* complaint;
    const char* reply;
    const char* exam;
    const char* treatment;
  };
  const Case cases[] = {
      {2, "animation/characters/b-1.png", "sounds/Man Crying.wav", "I Have Chest Pain.", "Let me have a few Tests.",
       "CheckupScene", "BodyCutScene"},
      {3, "animation/characters/b-2.png", "sounds/girl cry.wav", "My Ear hurts bad.", "OK.. Let me have a look.",
       "EarCheckupScene", "EarScene"},
      {4, "animation/characters/b-3.png", "sounds/girl cry.wav", "I can't Breath Properly.", "Let me get a Chest Xray.",
       "LungCheckupScene", "BodyCutScene"},
      // No patient selected: the heart patient's picture, lines and examination with the
      // girl's cry and the ear treatment.
      {0, "animation/characters/b-1.png", "sounds/girl cry.wav", "I Have Chest Pain.", "Let me have a few Tests.",
       "CheckupScene", "EarScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    DialogueFixture f(c.part);
    AnimationScene* d = f.dialogue;
    EXPECT_EQ(d->patientFigure->getFile(), c.picture);
    EXPECT_NE(f.h.audio().calls.back().find(c.cry), std::string::npos);
    f.h.step(12.1);
    EXPECT_EQ(d->fullText, c.complaint);
    EXPECT_TRUE(d->speechBar->isFlippedX());  // the patient speaks
    f.h.step(4);
    EXPECT_EQ(d->fullText, c.reply);
    EXPECT_FALSE(d->speechBar->isFlippedX());
    EXPECT_GE(f.secondsUntil([&] { return f.topIs(c.exam); }, 4.5), 0);
    ASSERT_TRUE(f.pushedSceneReturns(c.exam));
    EXPECT_GE(f.secondsUntil([&] { return f.topIs(c.treatment); }, 8.5), 7.5);
  }
}

TEST(Dialogue, TheDoctorWearsTheChosenCoatAndCap) {
  Harness h;
  DressUpStatics::coatselected = 3;
  DressUpStatics::capselected = 2;
  SelectionStatics::selectedPart = 2;
  Director::instance().replaceScene(AnimationScene::scene());
  h.frames(1);
  auto* d = h.scene<AnimationScene>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->doctorCoat->getFile(), "doctor dressup/coat/3.png");
  EXPECT_EQ(d->doctorCap->getFile(), "doctor dressup/caps/2.png");
  EXPECT_EQ(d->doctorCap->getParent(), d->doctorHead);
}

// The heart case: the examination played through by touch, then state 4 comes 8 s of
// the dialogue's own running time later, however long the examination took.
TEST(Dialogue, HeartCaseUnlocksAfterTheExaminationOnlyWithItsMiniGamePassed) {
  struct Case {
    const char* name;
    int minigame1;
    double idleInExam;
    int levelAfter;
  };
  const Case cases[] = {
      {"passed, quick examination", 1, 0, 2},
      {"passed, examination left idle for a minute", 1, 60, 2},
      {"fallback exit", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueFixture f(2, {{"level", 1}, {"minigame1", c.minigame1}});
    SelectionStatics::CurrentLevel = 1;
    ASSERT_GE(f.secondsUntil([&] { return f.topIs("CheckupScene"); }, 21), 0);
    f.h.step(c.idleInExam);
    ASSERT_TRUE(play::playChestExam(f.h));
    ASSERT_EQ(f.h.stack(), std::vector<std::string>{"AnimationScene"});
    EXPECT_EQ(f.dialogue->textCount, 4);
    EXPECT_EQ(f.h.store().getInteger("level"), 1);
    double t = f.secondsUntil([&] { return f.topIs("BodyCutScene"); }, 9);
    EXPECT_NEAR(t, 8, 3 * kFrame);
    EXPECT_EQ(f.h.store().getInteger("level"), c.levelAfter);
    EXPECT_EQ(SelectionStatics::CurrentLevel, c.levelAfter);
    EXPECT_EQ(f.dialogue->textCount, 9);
    EXPECT_EQ(f.dialogue->fullText, "Thank you Doctor....");
    EXPECT_EQ(f.dialogue->patientLipsOpen->getFile(), "animation/characters/lips-open-happy.png") << "thanks said happily";
    EXPECT_EQ(f.dialogue->patientFigure->getFile(), "animation/characters/b-1-well.png") << "cured: no sore place";
    EXPECT_EQ(f.dialogue->doctorLipsClosed->getFile(), "animation/characters/doc-lips-glad.png") << "he smiles back";
    EXPECT_FALSE(f.dialogue->dialogueSkipButton->isVisible());
    EXPECT_TRUE(f.dialogue->mapButton->isVisible());
    EXPECT_NE(std::find(f.h.logLines().begin(), f.h.logLines().end(), "textCount == 4"), f.h.logLines().end());
  }
}

// The rule reads the stored level and the gate flags only, whichever case is played
// (here the ear case).
TEST(Dialogue, UnlockRuleFollowsTheStoredLevelAndItsGate) {
  struct Case {
    int level, mg1, mg2, mg3;
    int after;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 2}, {1, 1, 0, 0, 2}, {1, 0, 1, 1, 1}, {2, 1, 1, 0, 3},
      {2, 1, 0, 1, 2}, {3, 0, 0, 1, 4}, {4, 1, 1, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    DialogueFixture f(3, {{"level", c.level}, {"minigame1", c.mg1}, {"minigame2", c.mg2}, {"minigame3", c.mg3}});
    SelectionStatics::CurrentLevel = c.level;
    ASSERT_TRUE(f.pushedSceneReturns("EarCheckupScene"));
    ASSERT_GE(f.secondsUntil([&] { return f.topIs("EarScene"); }, 9), 0);
    EXPECT_EQ(f.h.store().getInteger("level"), c.after);
    EXPECT_EQ(SelectionStatics::CurrentLevel, c.after);
  }
}

TEST(Dialogue, SkipOpensTheExaminationAtOnceAndStateFourComesTwelveSecondsLater) {
  DialogueFixture f(3, {{"level", 2}, {"minigame2", 1}});
  AnimationScene* d = f.dialogue;
  f.h.step(3);
  ASSERT_TRUE(d->dialogueSkipButton->isVisible());
  f.tapSkip();
  EXPECT_EQ(f.h.top(), "EarCheckupScene");
  EXPECT_EQ(d->fullText, "Oh no,You have an Ear infection let me start the treatment.");
  EXPECT_FALSE(d->dialogueSkipButton->isVisible());
  EXPECT_EQ(d->textCount, 14);
  // The examination returns; the first step, still pending at 6 s, does nothing.
  ASSERT_TRUE(f.pushedSceneReturns("EarCheckupScene"));
  f.h.step(3.2);
  EXPECT_EQ(d->textCount, 14);
  EXPECT_EQ(d->fullText, "Oh no,You have an Ear infection let me start the treatment.");
  // 4 s after the skip the doctor talks again; 8 s after that comes state 4.
  double t = f.secondsUntil([&] { return f.topIs("EarScene"); }, 10);
  EXPECT_NEAR(3.2 + t, 12, 4 * kFrame);
  EXPECT_EQ(f.h.store().getInteger("level"), 3);
}

TEST(Dialogue, SkipWithTheChestPatientPushesItsExamination) {
  DialogueFixture f(2);
  f.h.step(2.5);
  f.tapSkip();
  EXPECT_EQ(f.h.stack(), (std::vector<std::string>{"AnimationScene", "CheckupScene"}));
}

TEST(Dialogue, MapButtonAfterTheTreatmentReturnsLeadsToTheMap) {
  DialogueFixture f(3);
  AnimationScene* d = f.dialogue;
  ASSERT_TRUE(f.pushedSceneReturns("EarCheckupScene"));
  ASSERT_TRUE(f.pushedSceneReturns("EarScene"));
  // The thanks are typed, then the typing ends with the patient's last word.
  f.h.step(2.6);
  EXPECT_EQ(d->typedText, "Thank you Doctor....");
  EXPECT_FALSE(d->isScheduled(&AnimationScene::setText));
  EXPECT_FALSE(d->isScheduled(&AnimationScene::changetext));
  f.h.audio().clear();
  f.h.tap(Harness::centre(d->mapButton));
  EXPECT_EQ(f.h.audio().countOf("effect"), 1);
  f.h.step(1.1);  // the cross-fade
  EXPECT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
}

TEST(Dialogue, BackKeyLeavesForTheMap) {
  DialogueFixture f(2);
  f.h.step(7);
  f.h.back();
  f.h.frames(2);
  EXPECT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
}

// Leaving a pushed examination with the Back key releases the suspended dialogue below.
TEST(Dialogue, BackFromTheExaminationLeavesOneSceneEvenAfterTwentyExits) {
  Harness h;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    SelectionStatics::selectedPart = 2;
    Director::instance().replaceScene(AnimationScene::scene());
    h.frames(1);
    auto* d = h.scene<AnimationScene>();
    ASSERT_NE(d, nullptr);
    h.step(2.5);
    h.tap(Harness::centre(d->dialogueSkipButton));
    ASSERT_EQ(h.top(), "CheckupScene");
    h.step(0.5 + i * 0.7);  // a different moment of the examination each time
    h.back();
    h.frames(2);
    ASSERT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
  }
}
