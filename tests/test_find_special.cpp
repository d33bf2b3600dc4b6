// The pattern game on its play field, played by touching faces through the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/FindSpecial.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMiniGame.h"

using engine::Vec2;

namespace {

int played(const RecordingAudio& a, const std::string& file) {
  int n = 0;
  const std::string tail = " play " + file;
  for (const auto& c : a.calls)
    if (c.size() >= tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0) ++n;
  return n;
}

// Face centres of every layout, as fractions of 640 x 960; the ten-face layout is 30
// points lower.
struct Layout {
  const char* name;
  std::vector<Vec2> at;
  float dy;
};
const std::vector<Layout>& layouts() {
  static const std::vector<Layout> l = {
      {"three", {{0.47f, 0.49f}, {0.32f, 0.39f}, {0.62f, 0.39f}}, 0},
      {"four", {{0.32f, 0.48f}, {0.65f, 0.48f}, {0.32f, 0.3f}, {0.65f, 0.3f}}, 0},
      {"six grid", {{0.2f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.5f}, {0.2f, 0.35f}, {0.5f, 0.35f}, {0.8f, 0.35f}}, 0},
      {"six pyramid", {{0.5f, 0.6f}, {0.32f, 0.47f}, {0.68f, 0.47f}, {0.15f, 0.32f}, {0.86f, 0.32f}, {0.5f, 0.32f}}, 0},
      {"eight",
       {{0.13f, 0.6f}, {0.38f, 0.6f}, {0.63f, 0.6f}, {0.88f, 0.6f}, {0.13f, 0.47f}, {0.38f, 0.47f}, {0.63f, 0.47f},
        {0.88f, 0.47f}},
       0},
      {"ten",
       {{0.5f, 0.7f}, {0.38f, 0.55f}, {0.62f, 0.55f}, {0.27f, 0.4f}, {0.73f, 0.4f}, {0.13f, 0.25f}, {0.38f, 0.25f},
        {0.62f, 0.25f}, {0.88f, 0.25f}, {0.5f, 0.4f}},
       -30},
      {"twelve",
       {{0.12f, 0.7f}, {0.37f, 0.7f}, {0.62f, 0.7f}, {0.87f, 0.7f}, {0.12f, 0.55f}, {0.37f, 0.55f}, {0.62f, 0.55f},
        {0.87f, 0.55f}, {0.12f, 0.4f}, {0.37f, 0.4f}, {0.62f, 0.4f}, {0.87f, 0.4f}},
       0},
  };
  return l;
}

// The faces of the pattern on screen, in array order.
std::vector<engine::Sprite*> facesOf(FindSpecial* g) { return {g->faces.begin(), g->faces.end()}; }

// The layout the faces stand on, or "" when they match none.
std::string layoutOf(const std::vector<engine::Sprite*>& faces) {
  for (const Layout& l : layouts()) {
    if (l.at.size() != faces.size()) continue;
    bool same = true;
    for (size_t i = 0; i < faces.size(); ++i) {
      Vec2 want(l.at[i].x * 640, l.at[i].y * 960 + l.dy);
      Vec2 got = faces[i]->getPosition();
      if (std::abs(got.x - want.x) > 0.01f || std::abs(got.y - want.y) > 0.01f) same = false;
    }
    if (same) return l.name;
  }
  return "";
}

// One pattern as shown: its layout, the odd face's index and the face kind.
struct Pattern {
  std::string layout;
  int odd = -1;
  int kind = 0;
  bool operator==(const Pattern& o) const { return layout == o.layout && odd == o.odd && kind == o.kind; }
};

// Reads the pattern on screen, checking the faces' pictures and tags on the way.
Pattern readPattern(FindSpecial* g) {
  Pattern p;
  p.layout = layoutOf(facesOf(g));
  for (size_t i = 0; i < g->faces.size(); ++i) {
    engine::Sprite* face = g->faces[i];
    const std::string& file = face->getFile();
    // "FindDifference/faces/0k.png" for ordinary faces, ".../k.png" for the odd one.
    std::string name = file.substr(file.rfind('/') + 1);
    bool odd = name.size() == 5;
    int kind = name[name.size() - 5] - '0';
    EXPECT_EQ(face->getTag(), odd ? 1 : 0) << file;
    if (odd) {
      EXPECT_EQ(p.odd, -1) << "two odd faces";
      p.odd = static_cast<int>(i);
    }
    if (p.kind == 0) p.kind = kind;
    EXPECT_EQ(kind, p.kind) << "one kind per pattern";
  }
  return p;
}

// Every pattern of one game answered right at once, in order.
std::vector<Pattern> playAllPatterns(Harness& h, FindSpecial* g) {
  std::vector<Pattern> seen;
  play::pressPlay(h, g);
  while (play::waitForPattern(h, g)) {
    seen.push_back(readPattern(g));
    h.tap(play::oddFacePoint(g));
  }
  return seen;
}

struct Game {
  explicit Game(const Harness::Config& c = {}) : h(c), g(play::openFindSpecial(h)) {}
  // Play, the countdown, and the first pattern up; false when none came.
  bool toFirstPattern() {
    play::pressPlay(h, g);
    return play::waitForPattern(h, g);
  }
  Harness h;
  FindSpecial* g;
};

}  // namespace

TEST(FindSpecial, PatternsUseTheLayoutsAndSixFacesAlternateFromTheGrid) {
  Game t;
  std::vector<Pattern> seen = playAllPatterns(t.h, t.g);
  ASSERT_GT(seen.size(), 25u);
  std::set<std::string> names;
  std::vector<std::string> sixes;
  for (const Pattern& p : seen) {
    ASSERT_NE(p.layout, "") << "faces off every layout";
    EXPECT_GE(p.odd, 0);
    EXPECT_GE(p.kind, 1);
    EXPECT_LE(p.kind, 8);
    names.insert(p.layout);
    if (p.layout.rfind("six", 0) == 0) sixes.push_back(p.layout);
  }
  EXPECT_GE(names.size(), 5u);  // sizes drawn afresh for every pattern
  ASSERT_GE(sixes.size(), 2u);
  for (size_t i = 0; i < sixes.size(); ++i) EXPECT_EQ(sixes[i], i % 2 ? "six pyramid" : "six grid") << i;
}

TEST(FindSpecial, PatternsComeFromTheSeededRandomSource) {
  auto firstPatterns = [](uint64_t seed) {
    Harness::Config c;
    c.seed = seed;
    Game t(c);
    std::vector<Pattern> seen;
    play::pressPlay(t.h, t.g);
    for (int i = 0; i < 6 && play::waitForPattern(t.h, t.g); ++i) {
      seen.push_back(readPattern(t.g));
      t.h.tap(play::oddFacePoint(t.g));
    }
    return seen;
  };
  std::vector<Pattern> a = firstPatterns(7);
  EXPECT_EQ(a.size(), 6u);
  EXPECT_TRUE(a == firstPatterns(7));
  EXPECT_FALSE(a == firstPatterns(8));
}

TEST(FindSpecial, AnswersScoreMarkTheFaceAndBringTheNextPattern) {
  struct Case {
    const char* name;
    bool right;
    const char* sound;
    int score;
    double fadeAt, nextAt;  // seconds after the touch
  };
  const Case cases[] = {
      {"odd face", true, "sounds/WhackBoo_coin.mp3", 5, 0.3, 1.3},
      {"ordinary face", false, "sounds/GameOver.mp3", -5, 1.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    FindSpecial* g = t.g;
    ASSERT_TRUE(t.toFirstPattern());
    t.h.step(0.4);  // the faces have faded in
    std::vector<engine::Sprite*> before = facesOf(g);
    size_t children = g->getChildren().size();
    engine::Sprite* face = nullptr;
    for (engine::Sprite* f : before)
      if (!face && f->getTag() == (c.right ? 1 : 0)) face = f;
    ASSERT_NE(face, nullptr);
    engine::Sprite* mark = c.right ? g->tickMark : g->crossMark;
    engine::Sprite* other = c.right ? g->crossMark : g->tickMark;
    int sounds = played(t.h.audio(), c.sound);
    t.h.tap(c.right ? play::oddFacePoint(g) : play::ordinaryFacePoint(g));
    EXPECT_EQ(played(t.h.audio(), c.sound), sounds + 1);
    EXPECT_EQ(g->gameScore, c.score);
    EXPECT_EQ(g->scoreLabel->getString(), std::to_string(c.score));
    EXPECT_FALSE(g->patternActive);
    EXPECT_EQ(mark->getPosition(), face->getPosition());
    EXPECT_EQ(face->getOpacity(), c.right ? 150 : 255);
    t.h.step(0.25);
    EXPECT_EQ(mark->getOpacity(), 255);  // faded in over 0.2 s
    EXPECT_EQ(other->getOpacity(), 0);
    t.h.step(c.fadeAt - 0.25 + 0.05);  // the faces fade out, the mark goes at once
    EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_EQ(facesOf(g), before);
    t.h.step(0.4);  // removed 0.4 s after the fade began
    EXPECT_TRUE(g->faces.empty());
    EXPECT_EQ(g->getChildren().size(), children - before.size());  // gone from the scene too
    t.h.step(c.nextAt - c.fadeAt - 0.5);
    EXPECT_TRUE(g->faces.empty());
    t.h.step(0.1);
    EXPECT_FALSE(g->faces.empty());
    EXPECT_TRUE(g->patternActive);
  }
}

TEST(FindSpecial, TouchesOffTheOpenPatternDoNothing) {
  struct Case {
    const char* name;
    bool answerFirst;  // the touch comes while the previous answer's feedback shows
    bool onFace;
  };
  const Case cases[] = {
      {"background", false, false},
      {"a face during the feedback", true, true},
      {"background during the feedback", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    FindSpecial* g = t.g;
    ASSERT_TRUE(t.toFirstPattern());
    if (c.answerFirst) t.h.tap(play::oddFacePoint(g));
    int score = g->gameScore;
    size_t calls = t.h.audio().calls.size();
    t.h.tap(c.onFace ? play::oddFacePoint(g) : Vec2(320, 120));
    t.h.tap(c.onFace ? play::ordinaryFacePoint(g) : Vec2(40, 700));
    EXPECT_EQ(g->gameScore, score);
    EXPECT_EQ(t.h.audio().calls.size(), calls);
    EXPECT_EQ(g->patternActive, !c.answerFirst);
    // A pattern waits for its answer however long that takes.
    std::vector<engine::Sprite*> faces = facesOf(g);
    t.h.step(c.answerFirst ? 0 : 20);
    if (!c.answerFirst) {
      EXPECT_EQ(facesOf(g), faces);
    }
  }
}

TEST(FindSpecial, FiveWrongTouchesFromTheStartLeaveMinusTwentyFive) {
  Game t;
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(play::answerWrong(t.h, g));
  EXPECT_EQ(g->gameScore, -25);
  EXPECT_EQ(g->scoreLabel->getString(), "-25");
  ASSERT_TRUE(play::waitForResults(t.h, g));
  t.h.step(4);
  EXPECT_EQ(g->countLabel->getString(), "0");
  EXPECT_EQ(played(t.h.audio(), "sounds/Coins Drop.wav"), 0);
  EXPECT_FALSE(g->coinShower->isActive());
  EXPECT_TRUE(g->retryButton->isVisible());
}

TEST(FindSpecial, AnswerJustBeforeTheEndDropsThePendingPattern) {
  struct Case {
    const char* name;
    bool right;
    int opacityAfter;  // of the answered faces once the game has ended
  };
  // A right answer fades the faces 0.3 s later, before the end; a wrong one would
  // fade them after 1 s, which the end cancels.
  for (const Case& c : {Case{"right", true, 0}, Case{"wrong", false, 255}}) {
    SCOPED_TRACE(c.name);
    Game t;
    FindSpecial* g = t.g;
    play::pressPlay(t.h, g);
    ASSERT_TRUE(t.h.runUntil([&] { return g->timerLabel->getString() == "1"; }, 50));
    t.h.step(0.5);
    ASSERT_TRUE(g->patternActive);  // the first pattern is still waiting
    std::vector<engine::Sprite*> faces = facesOf(g);
    t.h.tap(c.right ? play::oddFacePoint(g) : play::ordinaryFacePoint(g));
    ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 1));
    t.h.step(5);
    EXPECT_EQ(facesOf(g), faces);  // neither removed nor followed by a new pattern
    EXPECT_FALSE(g->patternActive);
    engine::Sprite* ordinary = nullptr;
    for (engine::Sprite* f : faces)
      if (f->getTag() == 0) ordinary = f;
    EXPECT_EQ(ordinary->getOpacity(), c.opacityAfter);
    // The faces left on screen no longer answer.
    int score = g->gameScore;
    t.h.tap(play::oddFacePoint(g));
    EXPECT_EQ(g->gameScore, score);
  }
}

TEST(FindSpecial, NoFaceAnswersWhilePaused) {
  Game t;
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  ASSERT_TRUE(play::answerRight(t.h, g));
  t.h.tap(Harness::centre(g->pauseButton));  // just after the answer
  t.h.step(1.5);
  // The answered pattern is still followed by the next one, which cannot be answered.
  ASSERT_FALSE(g->faces.empty());
  EXPECT_TRUE(g->patternActive);
  EXPECT_TRUE(g->pausePanelOpen);
  int right = played(t.h.audio(), "sounds/WhackBoo_coin.mp3"), wrong = played(t.h.audio(), "sounds/GameOver.mp3");
  // Every face, except where the panel's own buttons lie over it.
  int touched = 0;
  for (engine::Sprite* face : facesOf(g)) {
    Vec2 p = Harness::centre(face);
    engine::Rect map = g->panelMapButton->getBoundingBox(), restart = g->panelRestartButton->getBoundingBox();
    Vec2 inPanel = g->pausePanel->convertToNodeSpace(p);
    if (map.containsPoint(inPanel) || restart.containsPoint(inPanel)) continue;
    t.h.tap(p);
    ++touched;
  }
  EXPECT_GT(touched, 0);
  EXPECT_EQ(t.h.top(), "FindSpecial");
  EXPECT_EQ(g->gameScore, 5);
  EXPECT_TRUE(g->patternActive);
  EXPECT_EQ(g->tickMark->getOpacity(), 0);
  EXPECT_EQ(g->crossMark->getOpacity(), 0);
  EXPECT_EQ(played(t.h.audio(), "sounds/WhackBoo_coin.mp3"), right);
  EXPECT_EQ(played(t.h.audio(), "sounds/GameOver.mp3"), wrong);
}

TEST(FindSpecial, OneTouchOnOverlappingFacesGivesOneAnswer) {
  Game t;
  FindSpecial* g = t.g;
  ASSERT_TRUE(t.toFirstPattern());
  // The three-face layout's boxes overlap: the top face and the lower left one share
  // a corner.
  g->emptyGermArray();
  g->showPattern(g->layoutThree);
  engine::Rect a = g->faces[0]->getBoundingBox(), b = g->faces[1]->getBoundingBox();
  Vec2 shared((std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
              (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2);
  ASSERT_TRUE(a.containsPoint(shared) && b.containsPoint(shared));
  t.h.tap(shared);
  EXPECT_EQ(std::abs(g->gameScore), 5);
  // Exactly one next pattern follows.
  ASSERT_TRUE(t.h.runUntil([&] { return g->patternActive; }, 3));
  std::string layout = layoutOf(facesOf(g));
  EXPECT_NE(layout, "");
  t.h.step(3);
  EXPECT_EQ(layoutOf(facesOf(g)), layout);
  EXPECT_TRUE(g->patternActive);
}

TEST(FindSpecial, FeedbackMarksShowOnTopOfTheTouchedFace) {
  Game t;
  FindSpecial* g = t.g;
  ASSERT_TRUE(t.toFirstPattern());
  for (engine::Sprite* face : facesOf(g)) {
    EXPECT_EQ(face->getLocalZOrder(), 1);
    EXPECT_GT(g->tickMark->getLocalZOrder(), face->getLocalZOrder());
    EXPECT_GT(g->crossMark->getLocalZOrder(), face->getLocalZOrder());
  }
}

TEST(FindSpecial, ATwoFingerTouchAnswersByItsFirstFingerOnly) {
  struct Case {
    const char* name;
    bool oddFirst;  // the odd face under the first finger, the background under the second
    int score;
  };
  for (const Case& c : {Case{"odd face first", true, 5}, Case{"background first", false, 0}}) {
    SCOPED_TRACE(c.name);
    Game t;
    FindSpecial* g = t.g;
    ASSERT_TRUE(t.toFirstPattern());
    Vec2 odd = play::oddFacePoint(g), background(320, 120);
    std::vector<std::pair<int, Vec2>> fingers = {{1, c.oddFirst ? odd : background}, {2, c.oddFirst ? background : odd}};
    t.h.touches(engine::TouchPhase::Began, fingers);
    t.h.touches(engine::TouchPhase::Ended, fingers);
    t.h.frames(1);
    EXPECT_EQ(g->gameScore, c.score);
    EXPECT_EQ(g->patternActive, !c.oddFirst);
  }
}

TEST(FindSpecial, StarsTwinkleAndTheLastThreeStayDarkBetweenCycles) {
  Game t;
  FindSpecial* g = t.g;
  ASSERT_EQ(g->stars.size(), 6u);
  EXPECT_NEAR(g->stars[3]->getPositionX(), 1.860937f * 640, 0.01f);  // off screen
  struct Sample {
    double at;        // seconds after set-up, in rising order
    int star;
    int low, high;    // opacity range
  };
  const Sample samples[] = {
      {0.9, 0, 255, 255},  // still waiting
      {1.2, 0, 60, 200},   // fading out
      {1.47, 0, 0, 130},   // fading back in
      {1.6, 0, 255, 255},
      {1.7, 5, 0, 0},      // twice faded out, then dark
      {3.5, 5, 0, 0},
      {4.3, 5, 0, 0},      // the next cycle begins dark
      {4.65, 5, 60, 240},  // and blinks again from full
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    t.h.step(s.at - now);
    now = s.at;
    int o = g->stars[s.star]->getOpacity();
    EXPECT_GE(o, s.low);
    EXPECT_LE(o, s.high);
  }
}
