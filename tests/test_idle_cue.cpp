// Every wait is cued: a scene that waits for a touch that does not come shows the hint
// hand at what to touch next within 4 s; the next touch takes it away; a tap where its
// finger points does what a tap on that picture does. And no waiting scene stands still
// for longer than 4 s, nor does any moment of the whole game outside the dialogue, whose
// lines the child watches.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "scenes/DressUpScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "scenes/SelectionScene.h"
#include "shared/IdleCue.h"
#include "shared/SceneFrame.h"
#include "tests/support/Harness.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayWholeGame.h"
#include "tests/support/Stillness.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr double kRule = 4;  // seconds a waiting scene may stand still

frame::IdleCue* cueOf(Harness& h) {
  engine::Scene* s = engine::Director::instance().getRunningScene();
  if (!s || s->getChildren().empty()) return nullptr;
  for (Node* n : s->getChildren().front()->getChildren())
    if (auto* cue = dynamic_cast<frame::IdleCue*>(n)) return cue;
  return nullptr;
}

Vec2 fingertip(frame::IdleCue* cue) { return cue->convertToWorldSpace(cue->aim()); }

// Within n's box, `inset` of its size in from each side.
bool inBox(const Node* n, Vec2 world, float inset = 0) {
  const engine::Size s = n->getContentSize();
  const engine::Rect r(inset * s.width, inset * s.height, (1 - 2 * inset) * s.width, (1 - 2 * inset) * s.height);
  return n->nodeToWorldTransform().applyRect(r).containsPoint(world);
}

// The share of the hand's drawn pixels that lie on the screen.
double handOnScreen(frame::IdleCue* cue) {
  const std::vector<layoutcheck::Drawn> drawing = layoutcheck::drawingOrder(engine::Director::instance().getRunningScene());
  for (size_t i = 0; i < drawing.size(); ++i)
    if (drawing[i].sprite == cue->hand()) {
      const layoutcheck::Hidden hidden = layoutcheck::measure(drawing, i);
      return hidden.drawn ? double(hidden.onScreen) / hidden.drawn : 0;
    }
  return 0;
}

Harness::Config storeWith(int level, int mg1 = 0, int mg2 = 0) {
  Harness::Config c;
  c.store = {{"level", level}, {"minigame1", mg1}, {"minigame2", mg2}};
  return c;
}

DressUpScene* room(Harness& h) { return h.scene<DressUpScene>(); }
SelectionScene* map(Harness& h) { return h.scene<SelectionScene>(); }

bool enterRoom(Harness& h) {
  frame::replaceWith(DressUpScene::scene(), frame::fade0());
  h.frames(1);
  return room(h) != nullptr;
}

// The first item of a shown list that stands whole in the list's window.
const Node* firstWholeItem(engine::ScrollView* list) {
  const engine::Rect window = playmap::listWindow(list);
  for (Node* item : list->getContainer()->getChildren()) {
    const engine::Rect box = item->getParent()->nodeToWorldTransform().applyRect(item->getBoundingBox());
    if (window.containsPoint(box.origin) && window.containsPoint({box.maxX(), box.maxY()})) return item;
  }
  return nullptr;
}

template <class G>
G* game(Harness& h) {
  return h.scene<G>();
}

// The jumping game with its buttons answering after `smallJumps` small jumps.
bool jumpingAfter(Harness& h, int smallJumps) {
  JumpingGame* g = play::openJumpingGame(h);
  play::pressPlay(h, g);
  for (int i = 0; i < smallJumps; ++i)
    if (!play::smallJump(h, g)) return false;
  return play::waitForJumpButtons(h, g);
}

// One waiting moment: how a fresh game gets there, whether the finger points at the right
// picture, and what a tap there must have brought.
struct Case {
  const char* name;
  Harness::Config config;
  std::function<bool(Harness&)> reach;
  std::function<bool(Harness&, Vec2)> pointsRight;
  std::function<bool(Harness&, const Node* before)> tapped;  // `before`: the scene's layer before the tap
  // The hand shows within this time: 4 s where the scene would stand still; the germ game
  // never does, and its hand waits for a germ to be up.
  double within = kRule;
};

std::function<bool(Harness&, Vec2)> on(std::function<const Node*(Harness&)> target) {
  return [target](Harness& h, Vec2 p) { return target(h) && inBox(target(h), p); };
}

std::vector<Case> cases() {
  using play::openFindSpecial;
  return {
      {"map, first visit", {}, [](Harness& h) { playmap::showMap(h); return map(h) != nullptr; },
       on([](Harness& h) { return map(h)->mapEntries[0].get(); }),
       [](Harness& h, const Node*) { return map(h) && map(h)->chosenTag == 0; }},
      {"map, the ear patient next", storeWith(2, 1, 0), [](Harness& h) { playmap::showMap(h); return map(h) != nullptr; },
       on([](Harness& h) { return map(h)->mapEntries[2].get(); }),
       [](Harness& h, const Node*) { return map(h) && map(h)->chosenTag == 2; }},
      {"dress-up room, nothing chosen", {},
       [](Harness& h) { return enterRoom(h) && h.runUntil([&h] { return room(h)->buttonsReady; }, 2); }, on([](Harness& h) { return room(h)->coatButton; }),
       [](Harness& h, const Node*) { return room(h)->coatList->isVisible(); }},
      {"dress-up room, coat list open", {}, [](Harness& h) { return enterRoom(h) && playmap::openCoatList(h); },
       on([](Harness& h) { return firstWholeItem(room(h)->coatList); }),
       [](Harness& h, const Node*) { return room(h)->coatChosen; }},
      {"dress-up room, coat worn", {},
       [](Harness& h) { return enterRoom(h) && playmap::openCoatList(h) && playmap::chooseCoat(h, 2); },
       on([](Harness& h) { return room(h)->capButton; }), [](Harness& h, const Node*) { return room(h)->capList->isVisible(); }},
      {"dress-up room, cap list open", {},
       [](Harness& h) {
         return enterRoom(h) && playmap::openCoatList(h) && playmap::chooseCoat(h, 2) && playmap::openCapList(h);
       },
       on([](Harness& h) { return firstWholeItem(room(h)->capList); }), [](Harness& h, const Node*) { return room(h)->capChosen; }},
      {"dress-up room, both worn", {},
       [](Harness& h) {
         return enterRoom(h) && playmap::openCoatList(h) && playmap::chooseCoat(h, 2) && playmap::openCapList(h) &&
                playmap::chooseCap(h, 3);
       },
       on([](Harness& h) { return room(h)->tickButton; }), [](Harness& h, const Node*) { return h.top() == "SelectionScene"; }},
      {"pattern game, intro", {}, [](Harness& h) { return openFindSpecial(h) != nullptr; },
       on([](Harness& h) { return game<FindSpecial>(h)->playButton; }),
       [](Harness& h, const Node*) { return !game<FindSpecial>(h)->playButton->isVisible(); }},
      {"pattern game, a pattern waits", {},
       [](Harness& h) {
         FindSpecial* g = openFindSpecial(h);
         play::pressPlay(h, g);
         return play::waitForPattern(h, g);
       },
       [](Harness& h, Vec2 p) {
         // On the odd face's card itself, not at its box's corner by the face above.
         for (Node* face : game<FindSpecial>(h)->faces)
           if (inBox(face, p)) return face->getTag() == 1 && inBox(face, p, 0.12f);
         return false;
       },
       [](Harness& h, const Node*) { return game<FindSpecial>(h)->gameScore == 5; }},
      {"pattern game, paused", {},
       [](Harness& h) {
         FindSpecial* g = openFindSpecial(h);
         play::pressPlay(h, g);
         h.tap(Harness::centre(g->pauseButton));
         return h.runUntil([g] { return g->pausePanelOpen; }, 1);
       },
       on([](Harness& h) { return game<FindSpecial>(h)->panelRestartButton; }),
       // A new game, with no retry counted.
       [](Harness& h, const Node* before) {
         return game<FindSpecial>(h) != before && FindSpecialStatics::retryfind == 0;
       }},
      {"pattern game, failed", {},
       [](Harness& h) {
         FindSpecial* g = openFindSpecial(h);
         play::pressPlay(h, g);
         return play::waitForResults(h, g);
       },
       on([](Harness& h) { return game<FindSpecial>(h)->retryButton; }),
       [](Harness& h, const Node* before) {
         return game<FindSpecial>(h) != before && FindSpecialStatics::retryfind == 1;
       }},
      {"pattern game, passed", {},
       [](Harness& h) { return play::playFindSpecialTo(h, openFindSpecial(h), 30); },
       on([](Harness& h) { return game<FindSpecial>(h)->nextButton; }),
       [](Harness& h, const Node*) { return h.store().getInteger("minigame1") == 1; }},
      {"germ game, germs coming up", {},
       [](Harness& h) {
         HitMiniGame* g = play::openHitMiniGame(h);
         play::pressPlay(h, g);
         return g->playing;
       },
       [](Harness& h, Vec2 p) {
         for (Node* item : game<HitMiniGame>(h)->items) {
           const engine::Rect b = item->nodeToWorldTransform().applyRect(engine::Rect(0, 0, item->getContentSize().width, item->getContentSize().height));
           }
         for (Node* item : game<HitMiniGame>(h)->items)
           if (inBox(item, p))
             return (item->getTag() == HitMiniGame::kGerm || item->getTag() == HitMiniGame::kLockedGerm) &&
                    item->getScale() >= 1;
         return false;
       },
       [](Harness& h, const Node*) {
         // Scored, or a lock knocked off.
         HitMiniGame* g = game<HitMiniGame>(h);
         for (Node* item : g->items)
           if (item->getTag() == HitMiniGame::kLockedGerm && !item->getChildByTag(HitMiniGame::kLockTag)->isVisible())
             return true;
         return g->gameScore > 0;
       },
       20},
      {"jumping game, first jump", {}, [](Harness& h) { return jumpingAfter(h, 0); },
       on([](Harness& h) { return game<JumpingGame>(h)->smallJumpButton; }),
       [](Harness& h, const Node*) { return game<JumpingGame>(h)->jumpCount == 1; }},
      {"jumping game, a bad candy comes with a small jump", {}, [](Harness& h) { return jumpingAfter(h, 1); },
       on([](Harness& h) { return game<JumpingGame>(h)->bigJumpButton; }),
       [](Harness& h, const Node*) {
         JumpingGame* g = game<JumpingGame>(h);
         h.step(1);  // landed
         return g->jumpCount == 2 && !g->gameEnded && g->gameScore == 10;
       }},
  };
}

}  // namespace

TEST(IdleCue, AWaitingSceneShowsTheHandAtWhatToTouchNextAndATapThereWorks) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    FindSpecialStatics::retryfind = 0;
    Harness h(c.config);
    ASSERT_TRUE(c.reach(h));
    frame::IdleCue* cue = cueOf(h);
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->showing());
    ASSERT_TRUE(h.runUntil([cue] { return cue->showing(); }, c.within)) << "no hand within " << c.within << " s";
    // Shown while the scene waits; a germ may go down and the hand with it, so it is
    // judged at once.
    EXPECT_TRUE(c.pointsRight(h, fingertip(cue))) << "at " << fingertip(cue).x << ", " << fingertip(cue).y;
    EXPECT_GE(handOnScreen(cue), 0.98);
    const Node* before = cue->getParent();
    const engine::RefPtr<frame::IdleCue> kept(cue);  // a tap that changes the scene releases it
    h.tap(fingertip(cue));
    EXPECT_FALSE(cue->showing()) << "the touch takes the hand away";
    EXPECT_TRUE(c.tapped(h, before)) << "a tap at the fingertip does what a tap on the picture does";
  }
  FindSpecialStatics::retryfind = 0;  // the retry counted here must not reach later tests of the run
}

TEST(IdleCue, ATouchTakesTheHandAwayAndEachWaitCountsAfresh) {
  Harness h;
  FindSpecial* g = play::openFindSpecial(h);
  play::pressPlay(h, g);
  ASSERT_TRUE(play::waitForPattern(h, g));
  frame::IdleCue* cue = cueOf(h);
  h.step(frame::IdleCue::kWaitSeconds - 0.1);
  EXPECT_FALSE(cue->showing()) << "not before its time";
  h.step(0.2);
  EXPECT_TRUE(cue->showing());
  // A touch beside the faces answers nothing and starts the wait afresh.
  h.tap(Vec2(320, 120));
  EXPECT_FALSE(cue->showing());
  EXPECT_TRUE(g->patternActive);
  EXPECT_EQ(g->gameScore, 0);
  h.step(frame::IdleCue::kWaitSeconds - 0.1);
  EXPECT_FALSE(cue->showing());
  h.step(0.2);
  ASSERT_TRUE(cue->showing());
  // The answer takes it away; the next pattern waits its own time, counted from when it
  // waits, not from the touch.
  h.tap(play::oddFacePoint(g));
  EXPECT_EQ(g->gameScore, 5);
  ASSERT_TRUE(play::waitForPattern(h, g));
  h.step(frame::IdleCue::kWaitSeconds - 0.1);
  EXPECT_FALSE(cue->showing());
  h.step(0.2);
  EXPECT_TRUE(cue->showing());
  // The end of the game closes the field: no hand until the results wait.
  ASSERT_TRUE(h.runUntil([g] { return g->gameEnded; }, 45));
  h.frames(1);
  EXPECT_FALSE(cue->showing());
}

TEST(IdleCue, NoWaitingSceneLeftUntouchedStandsStillLongerThan4s) {
  struct Still {
    const char* name;
    const char* scene;
    std::function<bool(Harness&)> reach;
    double seconds;  // left untouched this long
  };
  auto started = [](auto open) {
    return [open](Harness& h) {
      MiniGameFrame* g = open(h);
      play::pressPlay(h, g);
      return g->playing;
    };
  };
  const Still cases[] = {
      {"the map", "SelectionScene", [](Harness& h) { playmap::showMap(h); return true; }, 12},
      {"the dress-up room", "DressUpScene", enterRoom, 15},
      {"the dress-up room's coat list", "DressUpScene",
       [](Harness& h) { return enterRoom(h) && playmap::openCoatList(h); }, 10},
      {"the pattern game's intro", "FindSpecial", [](Harness& h) { return play::openFindSpecial(h) != nullptr; }, 10},
      // Played untouched to the end, then its results.
      {"the pattern game", "FindSpecial", started(play::openFindSpecial), 60},
      {"the germ game", "HitMiniGame", started(play::openHitMiniGame), 75},
      {"the jumping game", "JumpingGame", started(play::openJumpingGame), 75},
  };
  for (const Still& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    ASSERT_TRUE(c.reach(h));
    stillness::Watch watch;
    h.afterFrame = [&] { watch.afterFrame(h); };
    h.step(c.seconds);
    h.afterFrame = nullptr;
    EXPECT_EQ(h.top(), c.scene);
    std::printf("%-32s stands still at most %.2f s\n", c.name, watch.longestIn(c.scene));
    EXPECT_LE(watch.longestIn(c.scene), kRule);
  }
}

TEST(IdleCue, NoMomentOfTheWholeGameStandsStillLongerThan4sOutsideTheDialogue) {
  stillness::Watch watch({"AnimationScene"});
  Harness h;
  h.afterFrame = [&] { watch.afterFrame(h); };
  ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
  h.afterFrame = nullptr;
  for (const auto& [scene, longest] : watch.longest()) {
    std::printf("%-22s stands still at most %5.2f s (ending at %6.2f s)\n", scene.c_str(), longest.seconds,
                longest.endsAt);
    EXPECT_LE(longest.seconds, kRule) << scene << " ending at " << longest.endsAt << " s";
  }
}
