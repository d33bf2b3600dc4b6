// What the child sees frame by frame: every transition the whole game makes, measured on
// its drawn frames against the frames of the scenes it goes from and to.
#include <SDL.h>
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "scenes/AnimationScene.h"
#include "scenes/EarScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "scenes/LastScene.h"
#include "scenes/LungScene.h"
#include "scenes/MainScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "shared/Progress.h"
#include "tests/support/EngineStage.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayCases.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayWholeGame.h"

using namespace engine;

namespace {

// One drawn frame's colour channels (RGB, 640 x 960).
using Frame = std::vector<uint8_t>;

Frame copyOf(SDL_Surface* s) {
  Frame f;
  f.reserve(static_cast<size_t>(s->w) * s->h * 3);
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) f.insert(f.end(), row + x * 4, row + x * 4 + 3);
  }
  return f;
}

// The frame the game draws now.
Frame drawn(Harness& h) { return copyOf(h.render()); }

// One scene alone, drawn at this moment into the same picture.
Frame drawnAlone(Harness& h, Scene* scene) {
  SDL_Surface* s = h.render();
  Renderer& r = *Director::instance().renderer();
  r.beginFrame();
  scene->visit(r, Affine());
  r.endFrame();
  return copyOf(s);
}

std::string nameOf(Scene* s) {
  if (!s || s->getChildren().empty()) return "Scene";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(*s->getChildren().front()).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : "?";
}

// How far `mid` lies from `from` towards `to`: 0 at `from`, 1 at `to` (least squares).
double fractionBetween(const Frame& from, const Frame& to, const Frame& mid) {
  double num = 0, den = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    double d = double(to[i]) - from[i];
    num += (double(mid[i]) - from[i]) * d;
    den += d * d;
  }
  return den > 0 ? num / den : -1;
}

double brightness(const Frame& f) {
  double sum = 0;
  for (uint8_t c : f) sum += c;
  return sum / f.size();
}

// What one transition looked like at a quarter, half and three quarters of its length.
struct Seen {
  std::string from, to;
  Transition::Kind kind;
  float seconds;
  int frames = 0;  // drawn while it ran
  double at[3] = {-1, -1, -1};  // cross-fade: fraction towards the incoming frame; fade: brightness ratio
  long outside = 0;            // cross-fade midpoint: channels not between the two frames
  double awayFrom = 0, awayTo = 0, apart = 0;  // midpoint: mean distance to each, and theirs
  double midBrightness = -1;
};

void measure(Harness& h, Seen& s) {
  Director& d = Director::instance();
  const int total = static_cast<int>(std::lround(s.seconds / Harness::kStep));
  const int k = static_cast<int>(std::lround(d.transitionElapsed() / Harness::kStep));
  for (int q = 1; q <= 3; ++q) {
    if (k != total * q / 4) continue;
    Frame mid = drawn(h), from = drawnAlone(h, d.transitionFrom()), to = drawnAlone(h, d.transitionTo());
    if (s.kind == Transition::Kind::CrossFade) {
      s.at[q - 1] = fractionBetween(from, to, mid);
    } else {
      s.at[q - 1] = brightness(mid) / std::max(1.0, brightness(q < 2 ? from : to));
    }
    if (q != 2) continue;
    s.midBrightness = brightness(mid);
    for (size_t i = 0; i < mid.size(); ++i) {
      int lo = std::min(from[i], to[i]), hi = std::max(from[i], to[i]);
      s.outside += mid[i] + 2 < lo || mid[i] > hi + 2;
      s.awayFrom += std::abs(int(mid[i]) - from[i]);
      s.awayTo += std::abs(int(mid[i]) - to[i]);
      s.apart += std::abs(int(to[i]) - from[i]);
    }
    for (double* v : {&s.awayFrom, &s.awayTo, &s.apart}) *v /= double(mid.size());
  }
}



// Follows the director after every frame and measures each transition it draws.
struct TransitionWatch {
  std::vector<Seen> seen;
  Scene* current = nullptr;
  void watch(Harness& h) {
    h.afterFrame = [this, &h] {
      Director& d = Director::instance();
      if (!d.isInTransition()) {
        current = nullptr;
        return;
      }
      if (d.transitionTo() != current) {
        current = d.transitionTo();
        seen.push_back({nameOf(d.transitionFrom()), nameOf(current), d.transition().kind, d.transition().duration});
      }
      ++seen.back().frames;
      measure(h, seen.back());
    };
  }
};

struct Expected {
  const char* from;
  const char* to;
  Transition::Kind kind;
  float seconds;
};

constexpr auto kCross = Transition::Kind::CrossFade;
constexpr auto kFade = Transition::Kind::Fade;

// A cross-fade's frames lie between the outgoing and the incoming frame, a quarter, half
// and three quarters of the way; a fade's darken to black at its middle and brighten
// again; either lasts its length in frames.
void expectLooksRight(const Seen& s, const Expected& e) {
  SCOPED_TRACE(s.from + " -> " + s.to);
  EXPECT_EQ(s.from, e.from);
  EXPECT_EQ(s.to, e.to);
  EXPECT_EQ(s.kind, e.kind);
  // The transition ends with the frame at its full length, which shows the incoming scene.
  EXPECT_EQ(s.frames + 1, std::lround(e.seconds / Harness::kStep)) << "frames while it ran";
  if (e.kind == kCross) {
    for (int q = 0; q < 3; ++q) EXPECT_NEAR(s.at[q], 0.25 * (q + 1), 0.03) << "at " << q + 1 << "/4";
    EXPECT_EQ(s.outside, 0) << "midpoint channels outside the outgoing and incoming frames";
    EXPECT_GE(s.awayFrom, s.apart / 3);
    EXPECT_GE(s.awayTo, s.apart / 3);
  } else {
    EXPECT_NEAR(s.at[0], 0.5, 0.05) << "a quarter in, half as bright as the outgoing frame";
    EXPECT_LT(s.midBrightness, 1.0) << "black at the middle";
    EXPECT_NEAR(s.at[2], 0.5, 0.05) << "three quarters in, half as bright as the incoming frame";
  }
}

}  // namespace

TEST(Frames, EveryTransitionOfTheWholeGameBlendsOrPassesThroughBlackForItsLength) {
  // Fades of 0 s switch at once and are not listed.
  const Expected expected[] = {
      {"MainScene", "SelectionScene", kCross, 1},           {"FindSpecial", "AnimationScene", kFade, 1},
      {"BodyCutScene", "HeartOperationScene", kCross, 1},   {"HeartOperationScene", "StichingScene", kCross, 1},
      {"AnimationScene", "SelectionScene", kCross, 1},      {"HitMiniGame", "AnimationScene", kFade, 1},
      {"AnimationScene", "SelectionScene", kCross, 1},      {"JumpingGame", "AnimationScene", kFade, 1},
      {"BodyCutScene", "LungScene", kCross, 1},             {"LungScene", "StichingScene", kCross, 1},
      {"AnimationScene", "SelectionScene", kCross, 1},
  };
  Harness h;
  TransitionWatch w;
  w.watch(h);
  ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
  h.afterFrame = nullptr;
  ASSERT_EQ(w.seen.size(), std::size(expected));
  for (size_t i = 0; i < w.seen.size(); ++i) expectLooksRight(w.seen[i], expected[i]);
  const Seen& title = w.seen.front();
  std::printf("title to map cross-fade: %.3f of the way at its middle\n", title.at[1]);
}

TEST(Frames, TheBackKeysCrossFadesBlendForTheirLength) {
  struct Case {
    Scene* (*scene)();
    int part;
    Expected e;
  };
  const Case cases[] = {
      {&EarScene::scene, 3, {"EarScene", "SelectionScene", kCross, 1}},
      {&FindSpecial::scene, 2, {"FindSpecial", "SelectionScene", kCross, 1}},
      {&HitMiniGame::scene, 3, {"HitMiniGame", "SelectionScene", kCross, 1}},
      {&JumpingGame::scene, 4, {"JumpingGame", "SelectionScene", kCross, 1}},
      {&HeartOperationScene::scene, 2, {"HeartOperationScene", "BodyCutScene", kCross, 1}},
      {&LungScene::scene, 4, {"LungScene", "BodyCutScene", kCross, 1}},
      {&StichingScene::scene, 2, {"StichingScene", "HeartOperationScene", kCross, 1}},
      {&StichingScene::scene, 4, {"StichingScene", "LungScene", kCross, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.e.from) + " in part " + std::to_string(c.part));
    Harness h;
    SelectionStatics::selectedPart = c.part;
    Director::instance().replaceScene(c.scene(), Transition::fade(0));
    h.step(2);
    TransitionWatch w;
    w.watch(h);
    h.back();
    h.step(1.5);
    h.afterFrame = nullptr;
    ASSERT_EQ(w.seen.size(), 1u);
    expectLooksRight(w.seen.front(), c.e);
  }
}

namespace {

// A celebration on a store where every entry is open: the map it leads to opens entry 4,
// which lies under the replay button, on touch-up.
Harness::Config everythingDone() {
  Harness::Config c;
  c.store = {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}, {"alldone", 1}};
  return c;
}

LastScene* openCelebration(Harness& h, double seconds = 1) {
  Director::instance().replaceScene(LastScene::scene(), Transition::fade(0));
  h.step(seconds);
  return h.scene<LastScene>();
}

// A finger put down on `p`, held for `hold` seconds and lifted there.
void press(Harness& h, Vec2 p, double hold) {
  h.down(p);
  h.frames(1);
  h.step(hold);
  h.move(p + Vec2(2, 2));
  h.up(p + Vec2(2, 2));
  h.frames(1);
}

}  // namespace

TEST(Frames, AFingerBelongsToTheSceneThatSawItGoDown) {
  struct Case {
    const char* name;
    std::function<Vec2(Harness&)> open;  // returns where the button is
    const char* next;                    // the scene the button runs
  };
  const Case cases[] = {
      {"celebration's replay", [](Harness& h) { return Harness::centre(openCelebration(h)->replayButton); },
       "SelectionScene"},
      {"title's play button",
       [](Harness& h) {
         h.step(4);
         return Harness::centre(h.scene<MainScene>()->playButton);
       },
       "SelectionScene"},
      {"mini-game's pause panel",
       [](Harness& h) {
         FindSpecial* g = play::openFindSpecial(h);
         play::pressPlay(h, g);
         h.tap(Harness::centre(g->pauseButton));
         h.runUntil([g] { return g->pausePanelOpen; }, 2);
         h.step(1);
         return Harness::centre(g->panelMapButton);
       },
       "SelectionScene"},
      {"mini-game's next button",
       [](Harness& h) {
         FindSpecial* g = play::openFindSpecial(h);
         play::pressPlay(h, g);
         play::playFindSpecialTo(h, g, 30);
         return Harness::centre(g->nextButton);
       },
       "AnimationScene"},
      {"dialogue's skip button (a push)",
       [](Harness& h) {
         SelectionStatics::selectedPart = 2;
         Director::instance().replaceScene(AnimationScene::scene(), Transition::fade(0));
         auto* a = h.scene<AnimationScene>();
         h.runUntil([&] { return (a = h.scene<AnimationScene>()) && a->dialogueSkipButton->isVisible(); }, 5);
         return Harness::centre(a->dialogueSkipButton);
       },
       "CheckupScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(everythingDone());
    const Vec2 p = c.open(h);
    // Down on the button: the scene changes (through its transition, if any) under the
    // finger, which then moves and lifts on the new scene.
    h.down(p);
    h.frames(1);
    ASSERT_TRUE(h.runUntil([] { return !Director::instance().isInTransition(); }, 2));
    ASSERT_EQ(h.top(), c.next);
    std::vector<std::string> journal;
    ProbeLayer* probe = ProbeLayer::create("next", &journal);
    Director::instance().getRunningScene()->addChild(probe, 1000);
    h.move(p + Vec2(3, 3));
    h.up(p + Vec2(3, 3));
    h.frames(1);
    EXPECT_TRUE(journal.empty()) << journal.front();
    // A finger put down after the change is the new scene's.
    h.tap({5, 5});
    EXPECT_EQ(journal, (std::vector<std::string>{"next began", "next ended"}));
    h.step(2.5);
    EXPECT_EQ(h.top(), c.next) << "the lift acted on the new scene";
  }
}

TEST(Frames, NoTapOnTheReplayButtonOpensTheMapEntryBeneathIt) {
  // A grid of taps over the button's box (its centre among them), each held 0.1 s; the
  // end of the case above shows the centre's tap ends on the map.
  Harness h(everythingDone());
  int opened = 0, taps = 0;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      Rect box = openCelebration(h, 0.1)->replayButton->getBoundingBox();
      Vec2 p(box.minX() + box.size.width * (i + 0.5f) / 7, box.minY() + box.size.height * (j + 0.5f) / 7);
      press(h, p, 0.1);
      ++taps;
      // The map picks the entry at the lift and opens it after its 2 s zoom.
      auto* map = h.scene<SelectionScene>();
      opened += !map || map->chosenTag != -1;
    }
  std::printf("replay taps that opened a map entry: %d of %d\n", opened, taps);
  EXPECT_EQ(opened, 0);
}

TEST(Frames, TheDialoguesFirstFrameBackFromTheExaminationAndTheTreatmentShowsNoOldLine) {
  Harness::Config c;
  c.store = {{"level", 1}, {"minigame1", 1}};
  Harness h(c);
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  // At each return, the frame drawn against the same frame with the line as typed so far.
  std::vector<std::string> returns;
  std::string below;
  h.afterFrame = [&] {
    std::string top = h.top();
    if (top == "AnimationScene" && !below.empty() && below != "AnimationScene") {
      auto* a = h.scene<AnimationScene>();
      Frame shown = drawn(h);
      const std::string label = a->dialogueLabel->getString();
      a->dialogueLabel->setString(a->typedText);
      Frame typed = drawn(h);
      a->dialogueLabel->setString(label);
      returns.push_back(below + (shown == typed ? ": the line typed so far" : ": an old line '" + label + "'"));
    }
    below = top;
  };
  ASSERT_NO_FATAL_FAILURE(play::heartCaseFromDialogue(h));
  h.afterFrame = nullptr;
  EXPECT_EQ(returns, (std::vector<std::string>{"CheckupScene: the line typed so far",
                                               "StichingScene: the line typed so far"}));
}
