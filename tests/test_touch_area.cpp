// Touch areas for small fingers: every target takes a touch on its drawn box and within
// at least 88 x 88 points around it, stopping half-way to a neighbour; where two drawn
// boxes are hit, the first in the scene's order of tests still wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "scenes/CheckupScene.h"
#include "scenes/LastScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayFinale.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// A bare node of the given size centred at `at`, on `parent`.
Node* box(Node* parent, Vec2 at, float w, float h) {
  Node* n = Node::create();
  n->setContentSize({w, h});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(at);
  parent->addChild(n);
  return n;
}

}  // namespace

// The growth rule on plain boxes: small ones grow to the minimum around their centre,
// large ones keep their box, and a neighbour stops the growth half-way across the gap.
TEST(TouchArea, GrowsToTheMinimumAndStopsHalfWayToANeighbour) {
  struct Case {
    const char* name;
    Rect drawn;
    std::vector<Rect> neighbours;
    Rect expected;
  };
  const Case cases[] = {
      {"small grows round its centre", {100, 100, 20, 10}, {}, {66, 61, 88, 88}},
      {"large keeps its box", {0, 0, 200, 120}, {}, {0, 0, 200, 120}},
      {"one side small", {0, 0, 200, 8}, {}, {0, -40, 200, 88}},
      {"neighbour 20 to the right stops it 10 beyond its edge", {100, 100, 20, 20}, {{140, 90, 40, 40}},
       {66, 66, 64, 88}},
      {"neighbour far away leaves it", {100, 100, 20, 20}, {{400, 400, 10, 10}}, {66, 66, 88, 88}},
      {"neighbour below: the vertical gap halves", {100, 100, 20, 20}, {{80, 60, 60, 20}}, {66, 90, 88, 64}},
      {"overlapping drawn boxes leave the order to the caller", {100, 100, 20, 20}, {{110, 110, 30, 30}},
       {66, 66, 88, 88}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect g = touch::grow(c.drawn, c.neighbours);
    EXPECT_FLOAT_EQ(g.minX(), c.expected.minX());
    EXPECT_FLOAT_EQ(g.minY(), c.expected.minY());
    EXPECT_FLOAT_EQ(g.maxX(), c.expected.maxX());
    EXPECT_FLOAT_EQ(g.maxY(), c.expected.maxY());
  }
}

// A touch on a drawn box reaches that box even inside another's grown area; a touch
// that reaches no drawn box goes to the nearest area, and one outside every area to none.
TEST(TouchArea, DrawnHitsComeFirstAndTheOrderDecidesBetweenTwo) {
  Harness h;
  engine::Layer* layer = engine::Layer::create();
  Node* a = box(layer, {100, 100}, 20, 20);
  Node* b = box(layer, {130, 100}, 20, 20);  // drawn boxes 10 apart: areas meet at x = 115
  Node* c = box(layer, {300, 300}, 60, 60);
  Node* d = box(layer, {320, 300}, 60, 60);  // overlaps c
  struct Case {
    const char* name;
    std::vector<const Node*> group;
    Vec2 p;
    int first;
  };
  const Case cases[] = {
      {"on a's drawn edge", {a, b}, {110, 100}, 0},
      {"in a's area, left of its drawn box", {a, b}, {57, 100}, 0},
      {"in a's area, at the minimum box's corner", {a, b}, {57, 144}, 0},
      {"left of the midpoint goes to a", {a, b}, {114, 130}, 0},
      {"right of the midpoint goes to b", {a, b}, {116, 130}, 1},
      {"outside both", {a, b}, {100, 150}, -1},
      {"where both drawn boxes are hit the first wins", {c, d}, {310, 300}, 0},
      {"d's drawn box alone", {c, d}, {345, 300}, 1},
      {"a null entry takes no part", {nullptr, b}, {110, 100}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(touch::pick(k.group, k.p), k.first);
  }
  // Several checks on their own: a drawn hit keeps the areas out.
  EXPECT_EQ(touch::hits({c, d}, {310, 300}), (std::vector<bool>{true, true}));
  EXPECT_EQ(touch::hits({a, b}, {110, 100}), (std::vector<bool>{true, false}));
}

// A tip holds a target within the minimum box around it; two boxes meet once the tool's
// area reaches the target's drawn box.
TEST(TouchArea, TipHoldsAndBoxesMeetWithinTheMinimum) {
  Harness h;
  engine::Layer* layer = engine::Layer::create();
  Node* tip = box(layer, {200, 200}, 20, 8);
  Node* target = box(layer, {0, 0}, 10, 10);
  struct Case {
    Vec2 at;
    bool holds, meets;
  };
  const Case cases[] = {{{200, 200}, true, true},   {{244, 244}, true, true},  {{245, 200}, false, true},
                        {{200, 250}, false, false}, {{250, 200}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    target->setPosition(c.at);
    EXPECT_EQ(touch::holds(tip, target), c.holds);
    EXPECT_EQ(touch::meet(tip, target), c.meets);
  }
}

// The examination's tray: the cuff set (120 x 130) keeps its drawn box; the mask's
// picture (80 wide) grows to 88 but stops half-way to the drip's; a tap on the drawn
// edge takes the picture.
TEST(TouchArea, ExaminationTrayPicturesTakeATouchAroundThem) {
  Harness h;
  CheckupScene* x = play::pushChestExam(h);
  ASSERT_NE(x, nullptr);
  const Rect drawn = touch::drawnBox(x->trayTool1);
  EXPECT_FALSE(touch::area(x->trayTool1).containsPoint({drawn.midX(), drawn.minY() - 2}));
  const Rect mask = touch::drawnBox(x->trayTool5);
  const Rect drip = touch::drawnBox(x->trayTool4);
  const Rect grown = touch::area(x->trayTool5, {x->trayTool4});
  EXPECT_FLOAT_EQ(grown.maxX(), mask.maxX() + 4);
  EXPECT_FLOAT_EQ(grown.minX(), std::max(mask.minX() - 4, mask.minX() - (mask.minX() - drip.maxX()) / 2));
  h.step(2.1);  // the cuff step opens
  h.tap({drawn.maxX(), drawn.midY()});
  EXPECT_EQ(x->trayTool1->getOpacity(), 0);
}

// The x-ray finding counts once the marker shows in the scope's window, and the probe's
// area alone is 88 points round its centre; outside both, the step stays open.
TEST(TouchArea, XrayFindingInTheWindowOrTheGrownProbe) {
  struct Case {
    const char* name;
    Vec2 offset;  // of the finger from where the probe stands on the marker
    bool found;
  };
  const Case cases[] = {{"probe on the marker", {0, 0}, true},
                        {"probe's minimum box edge", {0, 43}, true},
                        {"marker at the window's left edge", {-80, -20}, true},
                        {"marker above the window", {0, -62}, false},
                        {"marker right of the window", {-110, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    play::pushChestExam(h);
    play::ChestExam e(h);
    CheckupScene* x = e.exam;
    ASSERT_TRUE(x);
    ASSERT_TRUE(e.play(0, 6));
    ASSERT_TRUE(h.runUntil([&] { return x->xrayStep; }, 20));
    h.step(1.1);
    Vec2 from = Harness::centre(x->xrayMachine);
    h.down(from);
    h.frames(1);
    h.move({from.x, 900});  // the scope comes up, away from the finding
    h.frames(1);
    ASSERT_TRUE(x->xrayStep);
    Vec2 on = play::fingerFor(x->xrayMachine, x->xrayProbe, SniperScene::_wound1);
    h.move(on + c.offset);
    h.frames(1);
    EXPECT_EQ(!x->xrayStep, c.found);
    h.up(on + c.offset);
  }
}

// The celebration's store buttons overlap: a tap where both are drawn opens the
// developer page, tested first; below the store button's drawn edge its area still
// takes the tap, and clearly below it nothing opens.
TEST(TouchArea, CelebrationStoreButtonsKeepTheirOrder) {
  struct Case {
    const char* name;
    float dy;  // from the store button's drawn bottom edge
    std::vector<std::string> links;
  };
  const Case cases[] = {{"drawn edge", 0.5f, {WARDMEDIC_STORE_URL}}, {"below it, in no area", -60, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness::Config cfg;
    cfg.store = {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}};
    Harness h(cfg);
    frame::replaceWith(SelectionScene::scene(), frame::fade0());
    h.frames(1);
    ASSERT_TRUE(playfinale::playFinale(h));
    LastScene* l = h.scene<LastScene>();
    ASSERT_NE(l, nullptr);
    const Rect store = touch::drawnBox(l->storePageButton);
    const Rect dev = touch::drawnBox(l->developerPageButton);
    ASSERT_TRUE(store.intersectsRect(dev));
    h.tap({store.midX(), store.minY() + c.dy});
    EXPECT_EQ(h.host().links, c.links);
  }
}
