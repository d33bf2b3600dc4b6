// Menus, the scroll view, progress bars and clipped drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "tests/support/EngineStage.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- menus

TEST(EngineMenu, ActivatesOnReleaseOverTheItem) {
  // Each row is one finger's gesture, replayed on a fresh stage, and the activations it must
  // cause. Together the rows show that both the press and the release must be over the item, while
  // sliding off in between does no harm.
  struct Case {
    const char* name;
    std::vector<std::pair<char, Vec2>> steps;  // d(own), m(ove), u(p); offsets from the item's centre
    int activations;
  };
  const Vec2 on(0, 0), off(300, 0);
  const Case cases[] = {
      {"tap", {{'d', on}, {'u', on}}, 1},
      {"released elsewhere", {{'d', on}, {'u', off}}, 0},
      {"pressed elsewhere", {{'d', off}, {'u', on}}, 0},
      {"slid off and back", {{'d', on}, {'m', off}, {'m', on}, {'u', on}}, 1},
      {"press alone", {{'d', on}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each row keeps the root's touch count and any pressed state from carrying
    // over to the next gesture.
    Stage st;
    int hits = 0;
    MenuItemImage* item = MenuItemImage::create("mainscene/qb.png", "", [&](MenuItemImage*) { ++hits; });
    item->setPosition(100, 50);
    Menu* menu = Menu::createWithItem(item);
    menu->setPosition(200, 300);  // the item sits in the menu's space
    st.root->addChild(menu);
    // Offsets are added in world points, the space touches arrive in, so the item's own (100, 50)
    // must first go through the menu's transform.
    Vec2 centre = menu->convertToWorldSpace(item->getPosition());
    for (auto [kind, offset] : c.steps) {
      Vec2 p = centre + offset;
      if (kind == 'd') st.h.down(p);
      if (kind == 'm') st.h.move(p);
      if (kind == 'u') st.h.up(p);
    }
    EXPECT_EQ(hits, c.activations);
    // The menu keeps nothing from the scene's own handlers.
    EXPECT_EQ(st.root->touchEvents, static_cast<int>(c.steps.size()));
  }
}

TEST(EngineMenu, IgnoresASecondFingerDisabledItemsAndHiddenMenus) {
  Stage st;
  int hits = 0;
  MenuItemImage* item = MenuItemImage::create("mainscene/qb.png", "mainscene/qb.png", [&](MenuItemImage*) { ++hits; });
  item->setPosition(320, 480);
  Menu* menu = Menu::createWithItem(item);
  Node* holder = Node::create();
  holder->addChild(menu);
  st.root->addChild(holder);
  Vec2 p(320, 480);

  // The finger with id 1 presses the item and stays its owner: a full press and release by finger
  // 2 at the same spot must not activate it.
  st.h.down(p, 1);
  EXPECT_TRUE(item->isSelected());
  st.h.down(p, 2);
  st.h.up(p, 2);
  EXPECT_EQ(hits, 0);
  st.h.up(p, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(item->isSelected());

  // The taps on the disabled item and under the hidden parent share one check below: the count has
  // to stay at 1 through both.
  item->setEnabled(false);
  st.h.tap(p);
  item->setEnabled(true);
  // The parent is hidden, not the menu itself, so the menu has to take its ancestors' visibility
  // into account.
  holder->setVisible(false);
  st.h.tap(p);
  EXPECT_EQ(hits, 1);
  holder->setVisible(true);
  // A last tap that does count shows that the two ignored ones failed because of the state set and
  // not because the point was off the item.
  st.h.tap(p);
  EXPECT_EQ(hits, 2);
}

// ---------------------------------------------------------------- scroll view

struct ScrollStage : Stage {
  ScrollView* view = nullptr;
  ScrollStage() {
    view = ScrollView::create({200, 300});
    view->setPosition(100, 100);  // the window spans (100, 100)-(300, 400)
    view->setContentSize({200, 900});
    root->addChild(view);
  }
};

TEST(EngineScrollView, DragsWithinItsBoundsAndLeavesTouchesToTheScene) {
  ScrollStage st;
  // Window height minus content height: 300 - 900 = -600. Offsets run from there (top of the
  // content showing) up to 0 (its bottom showing).
  EXPECT_FLOAT_EQ(st.view->minOffsetY(), -600);
  st.view->setContentOffset({0, -600});  // the top of the content showing
  struct Step {
    const char* name;
    Vec2 from, to;
    float offset;
  };
  // The rows build on each other, as each drag starts from the offset the one before left: -600 +
  // 100 = -500, unchanged by the drag outside, -500 - 50 = -550, -550 + 280 = -270, and -270 + 280
  // = 10, which is held at 0.
  const Step steps[] = {
      {"drag up inside", {200, 150}, {200, 250}, -500},
      {"drag from outside the window", {50, 150}, {50, 350}, -500},
      {"drag down inside", {200, 350}, {200, 300}, -550},
      {"drag up past the end stops at the bottom of the content", {200, 110}, {200, 390}, -270},
      {"and at the end", {200, 110}, {200, 390}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The root's count runs on over all the rows, so each row compares against its own start.
    int before = st.root->touchEvents;
    // Ten moves, then the finger rests a moment before it lifts (no glide).
    st.h.down(s.from);
    st.h.frames(1);
    for (int i = 1; i <= 10; ++i) {
      st.h.move(s.from + (s.to - s.from) * (i / 10.0f));
      st.h.frames(1);
    }
    // Repeats the position of the tenth move, so the last movement before the release is zero and
    // leaves no speed to glide on.
    st.h.move(s.to);
    st.h.up(s.to);
    st.h.step(1);
    EXPECT_FALSE(st.view->isDragging());
    EXPECT_NEAR(st.view->getContentOffset().y, s.offset, 0.01f);
    // One press, ten moves, the resting move and one release make 13. The count is the same for
    // drags inside and outside the window, so the view withholds none of them from the scene.
    EXPECT_EQ(st.root->touchEvents - before, 13);
  }
}

TEST(EngineScrollView, FollowsTheFingerWhileDraggingThenGlides) {
  ScrollStage st;
  st.view->setContentOffset({0, -600});
  st.h.down({200, 150});
  st.h.frames(1);
  st.h.move({200, 160});
  st.h.frames(1);
  st.h.move({200, 180});
  // The finger went from y 150 to 180, so the content has moved by the same 30 points: -600 + 30.
  EXPECT_FLOAT_EQ(st.view->getContentOffset().y, -570);
  EXPECT_TRUE(st.view->isDragging());
  st.h.up({200, 180});
  st.h.frames(1);
  float afterRelease = st.view->getContentOffset().y;
  EXPECT_GT(afterRelease, -570);  // inertia
  st.h.step(2);
  float settled = st.view->getContentOffset().y;
  // One more second without any change shows that the glide has really ended and is not just slow.
  st.h.step(1);
  EXPECT_FLOAT_EQ(st.view->getContentOffset().y, settled);
  // Upper limit of the glide: a speed of 20 points a frame, the last move, shrinking to 0.92 of
  // itself each frame adds up to at most 20 / 0.08 = 250 points. With 1 point of slack the list
  // must rest below -319, well short of the end at 0.
  EXPECT_LT(settled, -570 + 20 / (1 - 0.92f) + 1);

  // A hidden list does not scroll.
  st.view->setVisible(false);
  st.h.drag({200, 150}, {200, 350}, 0.2);
  st.h.step(1);
  EXPECT_FLOAT_EQ(st.view->getContentOffset().y, settled);
}

TEST(EngineScrollView, DrawsOnlyInsideItsWindow) {
  ScrollStage st;
  Sprite* content = red();
  content->setAnchorPoint({0, 0});
  // With the container at offset 0 the square covers (0, 50)-(400, 450), more than the window on
  // every side. The black probes below therefore lie where the content would show if it were not
  // clipped.
  content->setScale(400 / 32.0f);  // 400 x 400 from the container's corner
  content->setPosition(-100, -50);
  st.view->getContainer()->addChild(content);
  Sprite* outside = blue();
  outside->setPosition(500, 700);
  st.root->addChild(outside);
  st.h.render();
  EXPECT_EQ(st.h.pixel(110, 110), kRed);
  EXPECT_EQ(st.h.pixel(290, 340), kRed);
  EXPECT_EQ(st.h.pixel(90, 200), kBlack);   // content left of the window
  EXPECT_EQ(st.h.pixel(200, 90), kBlack);   // below it
  EXPECT_EQ(st.h.pixel(310, 200), kBlack);  // right of it
  EXPECT_EQ(st.h.pixel(500, 700), kBlue);   // drawing after the view is not clipped
}

// ---------------------------------------------------------------- progress bars

TEST(EngineProgressBar, ShowsThePartThePercentageUncovers) {
  struct Case {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    Rect visible;  // in the bar's own space (100 x 20)
  };
  // The midpoint names the edge that stays put and the rate the axis that shrinks; an axis with
  // rate 0 keeps its full size. So 25 % of a 100 wide bar is 25 points, starting at x 0 for
  // midpoint 0 and at 75 for midpoint 1.
  const Case cases[] = {
      {"from the left", {0, 0}, {1, 0}, 25, Rect(0, 0, 25, 20)},
      {"from the right", {1, 0}, {1, 0}, 25, Rect(75, 0, 25, 20)},
      {"upwards from the bottom", {0, 0}, {0, 1}, 50, Rect(0, 0, 100, 10)},
      {"empty", {0, 0}, {1, 0}, 0, Rect(0, 0, 0, 20)},
      {"full", {0, 0}, {1, 0}, 100, Rect(0, 0, 100, 20)},
      {"above 100 is full", {0, 0}, {1, 0}, 140, Rect(0, 0, 100, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This bar is never added to a parent, so the RefPtr is what holds it during the checks.
    RefPtr<ProgressTimer> bar(ProgressTimer::create(solidSprite(255, 0, 0, 100, 20)));
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    Rect v = bar->visibleRect();
    EXPECT_NEAR(v.minX(), c.visible.minX(), 0.01f);
    EXPECT_NEAR(v.minY(), c.visible.minY(), 0.01f);
    EXPECT_NEAR(v.size.width, c.visible.size.width, 0.01f);
    EXPECT_NEAR(v.size.height, c.visible.size.height, 0.01f);
  }

  // As drawn: a bar growing from the left, half full, centred at (320, 480), scale 2.
  Stage st;
  // Scaled by 2 the bar spans x 220 to 420 with its colours meeting at 320. Two colours tell
  // uncovering from squeezing: a whole picture squeezed into the left half would show blue at 315.
  ProgressTimer* bar = ProgressTimer::create(splitSprite(kRed, kBlue, 100, 20));
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPosition(320, 480);
  bar->setScale(2);
  st.root->addChild(bar);
  bar->runAction(progressTo(1, 75));
  // The first frame adds no progress; the next 40 of the action's 60 give 75 * 40 / 60 = 50.
  st.h.frames(1 + 40);  // two thirds of the way: 50 %
  EXPECT_NEAR(bar->getPercentage(), 50, 0.01f);
  st.h.render();
  EXPECT_EQ(st.h.pixel(225, 480), kRed);    // the left half shows its own (red) part
  EXPECT_EQ(st.h.pixel(315, 480), kRed);
  EXPECT_EQ(st.h.pixel(325, 480), kBlack);  // the blue right half is still covered
  EXPECT_EQ(st.h.pixel(415, 480), kBlack);
}

// ---------------------------------------------------------------- clipping

// Draws its children clipped to a box in design points.
class ClipBox : public Node {
 public:
  static ClipBox* create(Rect box) {
    auto* c = autoreleased(new ClipBox());
    c->box = box;
    return c;
  }
  // The clip has to surround the visit of the children, and each push needs its pop, or siblings
  // drawn later would be cut as well. The box goes to the renderer as it is, without the parent's
  // transform, so moving the node does not move it.
  void visit(Renderer& r, const Affine& parent) override {
    r.pushClip(box);
    Node::visit(r, parent);
    r.popClip();
  }
  Rect box;
};

Sprite* fullScreen(Sprite* s) {
  s->setAnchorPoint({0, 0});
  s->setScale(640 / 32.0f, 960 / 32.0f);
  return s;
}

TEST(EngineClipping, AFrameIsClippedToTheBoxesInDesignPoints) {
  Stage st;
  ClipBox* outer = ClipBox::create(Rect(100, 200, 300, 400));  // (100, 200)-(400, 600)
  ClipBox* inner = ClipBox::create(Rect(300, 500, 300, 300));  // meets outer in (300, 500)-(400, 600)
  // Its blue child is drawn last and would cover the whole screen, so any blue pixel means that an
  // empty box was taken for no clip.
  ClipBox* empty = ClipBox::create(Rect(0, 0, 0, 0));
  st.root->addChild(outer);
  outer->addChild(fullScreen(red()));
  outer->addChild(inner);
  inner->addChild(fullScreen(green()));
  st.root->addChild(empty);
  empty->addChild(fullScreen(blue()));
  st.h.render();
  struct Probe {
    Vec2 p;
    uint32_t colour;
  };
  // Most probes sit a point or so either side of an edge. (450, 550) and (350, 650) lie in the
  // inner box but beyond the outer one, so they turn green if a nested clip replaces its parent's
  // instead of meeting it.
  const Probe probes[] = {
      {{101, 201}, kRed},   {{399, 499}, kRed},     {{99, 300}, kBlack},   {{200, 199}, kBlack},
      {{401, 300}, kBlack}, {{200, 601}, kBlack},   {{301, 501}, kGreen},  {{399, 599}, kGreen},
      {{450, 550}, kBlack}, {{350, 650}, kBlack},   {{5, 5}, kBlack},      {{630, 950}, kBlack},
  };
  for (const Probe& q : probes) EXPECT_EQ(st.h.pixel(q.p.x, q.p.y), q.colour) << q.p.x << "," << q.p.y;

  // Nothing of the clip is left for the next frame.
  st.root->removeAllChildren();
  st.root->addChild(fullScreen(blue()));
  st.h.render();
  // Both corners lie outside all the boxes of the first frame, so a clip still in force would
  // leave them black.
  EXPECT_EQ(st.h.pixel(5, 5), kBlue);
  EXPECT_EQ(st.h.pixel(630, 950), kBlue);
}

}  // namespace
