// Targets a small finger can hit, one table over the kinds of target the whole game
// touches: buttons, map entries, tools taken in the hand and a tool's working point on
// its mark. Each is brought to the moment it is live by real input; then one touch lands
// just inside its drawn box, one at the edge of the 88 x 88 box around its centre (44
// phone points), and one clearly beyond both, each in a fresh game. The first two must
// work, the last must not. The touches go out on a side with no other target nearby.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "scenes/AnimationScene.h"
#include "scenes/DressUpScene.h"
#include "scenes/EarScene.h"
#include "scenes/MainScene.h"
#include "scenes/MedicationScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "shared/TouchArea.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayTreatment.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// The platforms' smallest touch target, 44 phone points, in design points.
constexpr float kFinger = 88;

// A target at the moment it is live: what is drawn for it, the child's touch at a point,
// and whether the target answered.
struct Target {
  Node* drawn = nullptr;
  std::function<void(Vec2)> touch;
  std::function<bool()> answered;
};

enum class Where { drawnEdge, minimumEdge, beyond };

// The point `where` from the drawn box's centre along `away` (a unit axis).
Vec2 aim(const Rect& box, Vec2 away, Where where) {
  const float half = std::abs(away.x) * box.size.width / 2 + std::abs(away.y) * box.size.height / 2;
  const float reach = std::max(half, kFinger / 2);
  const float along = where == Where::drawnEdge ? half - 1 : where == Where::minimumEdge ? reach - 1 : reach + 24;
  return Vec2(box.midX(), box.midY()) + away * along;
}

// A button answers a tap by a change of scene (or of the stack's depth).
Target tapButton(Harness& h, Node* button) {
  const size_t depth = h.stack().size();
  const std::string top = h.top();
  return {button, [&h](Vec2 p) { h.tap(p); },
          [&h, depth, top] {
            h.step(2.5);  // past the map's zoom and any cross-fade
            return h.stack().size() != depth || h.top() != top;
          }};
}

// The ear treatment pushed over the dialogue's stand-in, played up to (not through) `last`.
EarScene* earUpTo(Harness& h, int steps) {
  play::selectCase(3);
  play::pushOverDialogue(h, &EarScene::scene);
  EarScene* s = h.scene<EarScene>();
  using Step = ::testing::AssertionResult (*)(Harness&, EarScene*);
  const Step all[] = {&play::earWater, &play::earCleaner, &play::earLaser, &play::earPicker, &play::earCream};
  for (int i = 0; s && i < steps; ++i)
    if (!all[i](h, s)) return nullptr;
  return s;
}

struct Row {
  const char* name;
  Vec2 away;  // the side the touches go out on
  std::function<Target(Harness&)> reach;
};

const Row kRows[] = {
    {"title's play button", {0, -1},
     [](Harness& h) {
       MainScene* title = h.scene<MainScene>();
       h.step(2);
       return tapButton(h, title ? title->playButton : nullptr);
     }},
    {"map entry of the dress-up room", {0, -1},
     [](Harness& h) {
       playmap::showMap(h);
       h.step(1);
       SelectionScene* map = h.scene<SelectionScene>();
       return tapButton(h, map ? map->mapEntries[0].get() : nullptr);
     }},
    {"dialogue's skip button", {0, -1},
     [](Harness& h) {
       playmap::showMap(h);
       if (!playmap::tapMapEntry(h, 1)) return Target{};
       AnimationScene* d = h.scene<AnimationScene>();
       if (!d || !play::waitFor(h, [d] { return d->dialogueSkipButton->isVisible(); }, 8, "the skip button"))
         return Target{};
       return tapButton(h, d->dialogueSkipButton);
     }},
    {"dress-up room's first coat in its list", {-1, 0},
     [](Harness& h) {
       playmap::showMap(h);
       if (!playmap::tapMapEntry(h, 0) || !playmap::openCoatList(h)) return Target{};
       DressUpScene* room = h.scene<DressUpScene>();
       return Target{room->coatItems[0].get(), [&h](Vec2 p) { h.tap(p); },
                     [&h, room] {
                       h.step(1);
                       return room->coatChosen;
                     }};
     }},
    {"ear cleaner taken from the tray", {-1, 0},
     [](Harness& h) {
       EarScene* s = earUpTo(h, 1);
       if (!s || !play::waitFor(h, [s] { return s->cleanerActive; }, 4, "the cleaner")) return Target{};
       return Target{s->cleanerTool, [&h](Vec2 p) { h.down(p); }, [s] { return s->cleanerTool->getTag() == 1; }};
     }},
    {"dirt patch under the cleaner's cotton", {1, 0},
     [](Harness& h) {
       EarScene* s = earUpTo(h, 1);
       if (!s || !play::waitFor(h, [s] { return s->cleanerActive; }, 4, "the cleaner")) return Target{};
       engine::Sprite* patch = s->dirtPieces[0];  // the patch on the right, nothing beside it there
       h.down(Harness::centre(s->cleanerTool));
       h.frames(1);
       return Target{patch,
                     [&h, s](Vec2 p) {
                       // The cotton (the generator's drawn feature) on the point, as a child rubs.
                       h.move(play::earCleanerPoint(s, p));
                       h.frames(1);
                     },
                     [patch] { return patch->getOpacity() < 255; }};
     }},
    {"ear treatment's next button", {0, -1},
     [](Harness& h) {
       EarScene* s = earUpTo(h, 5);
       if (!s || !play::waitFor(h, [s] { return s->doneButton->isVisible(); }, 3, "the next button")) return Target{};
       return tapButton(h, s->doneButton);
     }},
    {"stitching's next button", {0, -1},
     [](Harness& h) {
       play::selectCase(2);
       play::pushOverDialogue(h, &StichingScene::scene);
       StichingScene* s = h.scene<StichingScene>();
       if (!s || !play::waitFor(h, [s] { return s->needleActive; }, 3, "the needle")) return Target{};
       for (int i = 0; i < 4; ++i) play::stitch(h, s);
       play::bandage(h, s);
       if (!play::waitFor(h, [s] { return s->doneButton->isVisible(); }, 3, "the next button")) return Target{};
       return tapButton(h, s->doneButton);
     }},
    {"medication room's next button", {-1, 0},
     [](Harness& h) {
       playmap::showMap(h);
       if (!playmap::tapMapEntry(h, 4)) return Target{};
       auto* room = h.scene<MedicationScene>();
       for (int k = 1; room && k <= 3; ++k)
         for (int given = 0; given < 3; ++given)
           if (!playfinale::waitForPicking(h) || !playfinale::giveMedicine(h, playfinale::shownOnCard(room, k), k))
             return Target{};
       if (!room || !play::waitFor(h, [room] { return room->nextSceneButton->isVisible(); }, 3, "the next button"))
         return Target{};
       return tapButton(h, room->nextSceneButton);
     }},
};

}  // namespace

TEST(TouchTargets, EachTakesATouchOnItsDrawnBoxAndItsMinimumBoxButNotBeyond) {
  for (const Row& row : kRows) {
    for (Where where : {Where::drawnEdge, Where::minimumEdge, Where::beyond}) {
      SCOPED_TRACE(testing::Message() << row.name << ", touch at "
                                      << (where == Where::drawnEdge     ? "the drawn edge"
                                          : where == Where::minimumEdge ? "the minimum box's edge"
                                                                        : "a point beyond both"));
      Harness h(playfinale::allCured());
      Target t = row.reach(h);
      ASSERT_NE(t.drawn, nullptr) << "the target never came up";
      const Vec2 p = aim(touch::drawnBox(t.drawn), row.away, where);
      t.touch(p);
      EXPECT_EQ(t.answered(), where != Where::beyond) << "at " << p.x << ", " << p.y;
    }
  }
}
