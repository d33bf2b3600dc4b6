// The scene graph: hit tests and space conversions, drawing order, opacity and
// visibility, removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "shared/SceneFrame.h"
#include "tests/support/EngineStage.h"

using namespace engine;

namespace {

// For tests that build nodes without a running game: the pool is drained when the test
// ends, after its own references are gone, so nothing outlives it.
struct DrainPoolAtEnd {
  ~DrainPoolAtEnd() { drainAutoreleasePool(); }
};

Node* boxNode(Size size, Vec2 pos, Vec2 anchor, float scaleX, float scaleY, float rotation) {
  Node* n = Node::create();
  n->setContentSize(size);
  n->setPosition(pos);
  n->setAnchorPoint(anchor);
  n->setScale(scaleX, scaleY);
  n->setRotation(rotation);
  return n;
}

TEST(EngineNodes, BoundingBoxFollowsPositionAnchorScaleAndRotation) {
  DrainPoolAtEnd drain;
  struct Case {
    const char* name;
    Vec2 anchor;
    float sx, sy, rotation;
    Rect box;
    std::vector<Vec2> inside, outside;
  };
  const Size size(100, 50);
  const Vec2 pos(200, 300);
  const Case cases[] = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, Rect(150, 275, 100, 50), {{151, 276}, {250, 325}}, {{149, 300}, {200, 326}}},
      {"corner anchor", {0, 0}, 1, 1, 0, Rect(200, 300, 100, 50), {{299, 349}}, {{199, 310}}},
      {"scale 2", {0.5f, 0.5f}, 2, 2, 0, Rect(100, 250, 200, 100), {{101, 251}, {299, 349}}, {{99, 300}}},
      {"scale per axis", {0.5f, 0.5f}, 0.5f, 2, 0, Rect(175, 250, 50, 100), {{176, 349}}, {{170, 300}}},
      {"mirrored by a negative scale", {0.5f, 0.5f}, -1, 1, 0, Rect(150, 275, 100, 50), {{151, 276}}, {{149, 300}}},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, Rect(175, 250, 50, 100), {{176, 349}}, {{240, 300}}},
      {"quarter turn about a corner is clockwise", {0, 0}, 1, 1, 90, Rect(200, 200, 50, 100), {{201, 201}}, {{260, 320}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> n(boxNode(size, pos, c.anchor, c.sx, c.sy, c.rotation));
    Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.minX(), c.box.minX(), 0.01f);
    EXPECT_NEAR(b.minY(), c.box.minY(), 0.01f);
    EXPECT_NEAR(b.size.width, c.box.size.width, 0.01f);
    EXPECT_NEAR(b.size.height, c.box.size.height, 0.01f);
    for (Vec2 p : c.inside) EXPECT_TRUE(frame::hit(n, p)) << p.x << "," << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(frame::hit(n, p)) << p.x << "," << p.y;
  }
}

TEST(EngineNodes, SpaceConversionsThroughNestedTransforms) {
  DrainPoolAtEnd drain;
  struct Case {
    const char* name;
    Vec2 anchor;
    float scale, rotation;
    bool ignoreAnchor;
    Vec2 local, world;
  };
  // A 100 x 100 parent placed at (300, 400).
  const Case cases[] = {
      {"plain, corner anchor", {0, 0}, 1, 0, false, {10, 20}, {310, 420}},
      {"centre anchor", {0.5f, 0.5f}, 1, 0, false, {50, 50}, {300, 400}},
      {"scaled about the anchor", {0.5f, 0.5f}, 2, 0, false, {100, 100}, {400, 500}},
      {"positive rotation turns +x towards -y", {0, 0}, 1, 90, false, {10, 0}, {300, 390}},
      {"and +y towards +x", {0, 0}, 1, 90, false, {0, 10}, {310, 400}},
      {"negative rotation is anticlockwise", {0, 0}, 1, -90, false, {10, 0}, {300, 410}},
      {"layer: position is the lower-left corner", {0.5f, 0.5f}, 1, 0, true, {0, 0}, {300, 400}},
      {"layer still scales about its anchor", {0.5f, 0.5f}, 2, 0, true, {0, 0}, {250, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> outer(Node::create());
    outer->setPosition(0, 0);
    Node* parent = boxNode({100, 100}, {300, 400}, c.anchor, c.scale, c.scale, c.rotation);
    parent->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    outer->addChild(parent);
    Vec2 w = parent->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 0.01f);
    EXPECT_NEAR(w.y, c.world.y, 0.01f);
    Vec2 l = parent->convertToNodeSpace(c.world);
    EXPECT_NEAR(l.x, c.local.x, 0.01f);
    EXPECT_NEAR(l.y, c.local.y, 0.01f);
  }
}

TEST(EngineNodes, NestedHitUsesTheParentsSpace) {
  DrainPoolAtEnd drain;
  RefPtr<Node> layer(Node::create());
  Node* dialog = boxNode({300, 200}, {320, 480}, {0.5f, 0.5f}, 1, 1, 0);
  layer->addChild(dialog);
  Node* button = boxNode({60, 40}, {50, 30}, {0.5f, 0.5f}, 1, 1, 0);  // dialog space
  dialog->addChild(button);
  // The dialog's lower-left corner is at (170, 380): the button is at (220, 410) on screen.
  EXPECT_TRUE(frame::hitNested(button, {220, 410}));
  EXPECT_FALSE(frame::hitNested(button, {50, 30}));  // the button's own position, read as a screen point
  EXPECT_TRUE(frame::hit(button, {50, 30}));         // what a plain test would wrongly accept
  dialog->setScale(2);
  EXPECT_TRUE(frame::hitNested(button, {320 - 300 + 100, 480 - 200 + 60}));
  // A dialog closed by scale 0 holds nothing that can be hit, wherever the finger is.
  dialog->setScale(0);
  for (Vec2 p : {Vec2(220, 410), Vec2(50, 30), Vec2(320, 480)}) EXPECT_FALSE(frame::hitNested(button, p));
  dialog->setScale(1);

  // A marker's position tested against a ring's box, each in its own parent.
  Node* ring = boxNode({40, 40}, {100, 100}, {0.5f, 0.5f}, 1, 1, 0);
  Node* tip = Node::create();
  layer->addChild(ring);
  dialog->addChild(tip);
  tip->setPosition(dialog->convertToNodeSpace({110, 90}));
  EXPECT_TRUE(frame::boxHoldsNodePosition(ring, tip));
  tip->setPosition(dialog->convertToNodeSpace({130, 90}));
  EXPECT_FALSE(frame::boxHoldsNodePosition(ring, tip));
}

// ---------------------------------------------------------------- drawing

TEST(EngineNodes, RotationFlipAndAnchorAsDrawn) {
  struct Case {
    const char* name;
    float rotation;
    bool flip;
    Vec2 anchor;
    std::vector<std::pair<Vec2, uint32_t>> pixels;  // design points
  };
  // A 32 x 32 picture, red on its left half and blue on its right, scaled 4 at (320, 480).
  const Case cases[] = {
      {"upright", 0, false, {0.5f, 0.5f}, {{{290, 480}, kRed}, {{350, 480}, kBlue}, {{320, 550}, kBlack}}},
      {"flipped", 0, true, {0.5f, 0.5f}, {{{290, 480}, kBlue}, {{350, 480}, kRed}}},
      {"quarter turn clockwise: left goes to the top", 90, false, {0.5f, 0.5f},
       {{{320, 510}, kRed}, {{320, 450}, kBlue}, {{290, 480 + 70}, kBlack}}},
      {"corner anchor", 0, false, {0, 0}, {{{330, 490}, kRed}, {{440, 600}, kBlue}, {{310, 470}, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    Sprite* s = splitSprite(kRed, kBlue);
    s->setPosition(320, 480);
    s->setScale(4);
    s->setRotation(c.rotation);
    s->setFlippedX(c.flip);
    s->setAnchorPoint(c.anchor);
    st.root->addChild(s);
    Rect box = s->getBoundingBox();
    st.h.render();
    for (auto [p, colour] : c.pixels) EXPECT_EQ(st.h.pixel(p.x, p.y), colour) << std::hex << p.x << "," << p.y;
    EXPECT_NEAR(box.minX(), c.rotation == 0 && c.anchor.x == 0 ? 320 : 256, 0.01f);  // flip leaves the box
  }
}

TEST(EngineNodes, DrawingOrderIsZThenArrivalAndStaysStable) {
  Stage st;
  auto at = [](Sprite* s) {
    s->setPosition(320, 480);
    return s;
  };
  Sprite* a = at(red());
  Sprite* b = at(green());
  Sprite* c = at(blue());
  st.root->addChild(a, 1);
  st.root->addChild(b, 0);
  st.root->addChild(c, 1);
  auto top = [&] {
    st.h.render();
    return st.h.pixel(320, 480);
  };
  EXPECT_EQ(top(), kBlue);  // equal z: the later one on top
  st.root->reorderChild(a, 1);
  EXPECT_EQ(top(), kRed);  // reordering to the same z brings it to the top of its z
  st.root->reorderChild(b, 2);
  EXPECT_EQ(top(), kGreen);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(top(), kGreen);  // redrawing keeps the order

  // Many children of one z keep the order they were added in.
  Node* row = Node::create();
  st.root->addChild(row, 5);
  std::vector<Node*> added;
  for (int i = 0; i < 40; ++i) {
    Node* n = Node::create();
    row->addChild(n, i % 2 ? 0 : 1);
    added.push_back(n);
  }
  st.h.render();
  std::vector<Node*> expect;
  for (int z : {0, 1})
    for (int i = 0; i < 40; ++i)
      if ((i % 2 ? 0 : 1) == z) expect.push_back(added[i]);
  EXPECT_EQ(row->getChildren(), expect);

  // Negative z draws under the parent, positive over it.
  Sprite* parent = at(red());
  st.root->addChild(parent, 10);
  Sprite* under = green();
  under->setPosition(16, 16);
  parent->addChild(under, -1);
  EXPECT_EQ(top(), kRed);
  parent->reorderChild(under, 1);
  EXPECT_EQ(top(), kGreen);
}

TEST(EngineNodes, OpacityIsTheNodesOwnAndHidingAParentHidesItsChildren) {
  Stage st;
  Sprite* parent = red();
  parent->setPosition(200, 480);
  parent->setScale(2);
  Sprite* child = blue();
  child->setPosition(80, 16);  // to the right of the parent, in its space
  parent->addChild(child);
  st.root->addChild(parent);

  parent->setOpacity(0);
  st.h.render();
  EXPECT_EQ(st.h.pixel(200, 480), kBlack);
  EXPECT_EQ(st.h.pixel(330, 480), kBlue);
  EXPECT_EQ(child->getOpacity(), 255);

  parent->setOpacity(255);
  child->setOpacity(0);
  st.h.render();
  EXPECT_EQ(st.h.pixel(200, 480), kRed);
  EXPECT_EQ(st.h.pixel(330, 480), kBlack);

  child->setOpacity(255);
  parent->setVisible(false);
  st.h.render();
  EXPECT_EQ(st.h.pixel(200, 480), kBlack);
  EXPECT_EQ(st.h.pixel(330, 480), kBlack);
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isVisibleInTree());

  // Out-of-range opacities are clamped.
  child->setOpacity(300);
  EXPECT_EQ(child->getOpacity(), 255);
  child->setOpacity(-5);
  EXPECT_EQ(child->getOpacity(), 0);
}

TEST(EngineNodes, RemovalWithCleanUpStopsActionsAndSchedules) {
  struct Case {
    const char* name;
    bool cleanup;
    bool resumes;
  };
  const Case cases[] = {{"with clean-up", true, false}, {"without clean-up", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    RefPtr<Node> n(Node::create());
    Node* kid = Node::create();
    n->addChild(kid);
    st.root->addChild(n);
    int calls = 0;
    n->runAction(moveTo(1, {60, 0}));
    kid->runAction(sequence({delayTime(0.5f), callFunc([&] { ++calls; })}));
    st.h.frames(16);
    n->removeFromParent(c.cleanup);
    st.h.step(1);
    EXPECT_EQ(n->getPositionX(), 15);
    EXPECT_EQ(calls, 0);
    st.root->addChild(n);
    st.h.step(1);
    EXPECT_EQ(n->getPositionX() == 60, c.resumes);
    EXPECT_EQ(calls, c.resumes ? 1 : 0);
  }
}

TEST(EngineNodes, ANodeThatRemovesItselfEndsItsSequence) {
  Stage st;
  long live = Node::liveCount();
  Node* n = Node::create();
  st.root->addChild(n);
  int after = 0;
  n->runAction(sequence({delayTime(0.25f), removeSelf(), callFunc([&] { ++after; })}));
  st.h.step(1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(st.root->getChildren().empty());
  EXPECT_EQ(Node::liveCount(), live);
}

// A node that removes itself (or its parent) from one of its own call-backs.
class SelfRemover : public Node {
 public:
  static SelfRemover* create() { return autoreleased(new SelfRemover()); }
  void tick(float) { gone(); }
  void update(float) override { gone(); }
  void gone() {
    ++calls;
    (removeParent && getParent() ? getParent() : this)->removeFromParent();
  }
  bool removeParent = false;
  int calls = 0;
};

TEST(EngineNodes, NodesMayRemoveThemselvesFromTheirOwnCallBacks) {
  struct Case {
    const char* name;
    bool parent;
    void (*arm)(SelfRemover*);
  };
  const Case cases[] = {
      {"scheduled method", false, [](SelfRemover* n) { n->schedule(&SelfRemover::tick, 0.1f); }},
      {"per-frame update", false, [](SelfRemover* n) { n->scheduleUpdate(); }},
      {"call-back of an action", false,
       [](SelfRemover* n) { n->runAction(sequence({delayTime(0.1f), callFunc([n] { n->gone(); }), moveBy(1, {5, 5})})); }},
      {"call-back inside repeat-forever", false,
       [](SelfRemover* n) { n->runAction(repeatForever(sequence({delayTime(0.1f), callFunc([n] { n->gone(); })}))); }},
      {"scheduled method removing its parent", true, [](SelfRemover* n) { n->schedule(&SelfRemover::tick, 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    long live = Node::liveCount();
    SelfRemover* n = SelfRemover::create();
    n->removeParent = c.parent;
    if (c.parent) {
      Node* holder = Node::create();
      st.root->addChild(holder);
      holder->addChild(n);
    } else {
      st.root->addChild(n);
    }
    c.arm(n);
    st.h.frames(2);  // the pool lets go: from here the parent holds the only reference
    st.h.frames(20);  // the timed cases are freed inside their own call-back
    EXPECT_EQ(Node::liveCount(), live);
    EXPECT_TRUE(st.root->getChildren().empty());
  }
}

}  // namespace

// Ownership: a retaining pointer may take over the first reference of a new object, and
// the scene factory starts every member of a layer at zero, initialiser or not.
namespace {
struct Counted : engine::Ref {
  explicit Counted(int* gone) : gone_(gone) {}
  ~Counted() override { ++*gone_; }
  int* gone_;
};

class BareLayer : public engine::Layer {
 public:
  bool init() override { return engine::Layer::init(); }
  int count;
  bool flag;
  engine::Node* node;
  float values[4];
};
}  // namespace

TEST(EngineNodes, AdoptedObjectsAndFactoryMadeLayersStartRight) {
  int gone = 0;
  {
    auto p = RefPtr<Counted>::adopt(new Counted(&gone));
    EXPECT_EQ(p->referenceCount(), 1);
    RefPtr<Counted> q = p;
    EXPECT_EQ(p->referenceCount(), 2);
  }
  EXPECT_EQ(gone, 1) << "the last pointer released the adopted object";

  // Fill the heap with non-zero bytes first, so a layer that kept them would show it.
  for (int i = 0; i < 64; ++i) {
    auto* junk = static_cast<unsigned char*>(::operator new(sizeof(BareLayer)));
    std::fill(junk, junk + sizeof(BareLayer), 0xAB);
    ::operator delete(junk);
  }
  BareLayer* layer = frame::createLayer<BareLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->count, 0);
  EXPECT_FALSE(layer->flag);
  EXPECT_EQ(layer->node, nullptr);
  for (float v : layer->values) EXPECT_EQ(v, 0.0f);
  engine::drainAutoreleasePool();  // nobody kept it: the pool's release is its last
}
