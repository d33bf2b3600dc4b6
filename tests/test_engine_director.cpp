// The scene stack, suspension and resumption, transitions and input dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "shared/SceneFrame.h"
#include "tests/support/EngineStage.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

Director& director() { return Director::instance(); }

class Counter : public Node {
 public:
  static Counter* create() { return autoreleased(new Counter()); }
  void tick(float) { ++ticks; }
  void update(float) override { ++updates; }
  int ticks = 0, updates = 0;
};

TEST(EngineDirector, PushSuspendsAndPopResumesWithTheTimeLeft) {
  Stage st;
  Counter* c = Counter::create();
  st.root->addChild(c);
  c->schedule(&Counter::tick, 1.0f);
  c->scheduleUpdate();
  c->runAction(moveTo(1, {60, 0}));
  st.h.frames(31);  // half-way: x = 30, the timer half full
  ASSERT_NEAR(c->getPositionX(), 30, 0.01f);
  int updates = c->updates;

  ProbeLayer* above = st.pushProbeScene("above");
  float x = c->getPositionX();
  EXPECT_NEAR(x, 31, 0.01f);  // the frame of the push still ran it
  st.h.step(5);
  EXPECT_EQ(c->getPositionX(), x);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_LE(c->updates, updates + 1);  // the frame of the push itself may still run
  updates = c->updates;

  // The suspended scene hears neither touches nor the Back key.
  st.h.tap({100, 100});
  st.h.back();
  EXPECT_EQ(st.journal, (Journal{"above began", "above ended", "above back"}));
  EXPECT_EQ(above->touchEvents, 2);

  director().popScene();
  st.h.frames(1);  // the pop takes effect at the end of this frame
  EXPECT_EQ(c->updates, updates);
  EXPECT_EQ(c->getPositionX(), x);
  // Left at the push: the move 29 frames (x = 31), the timer 28 (32 frames run).
  st.h.frames(27);
  EXPECT_EQ(c->ticks, 0);
  st.h.frames(1);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_NEAR(c->getPositionX(), 59, 0.01f);
  st.h.frames(1);
  EXPECT_NEAR(c->getPositionX(), 60, 0.01f);
  EXPECT_EQ(c->updates, updates + 29);

  st.journal.clear();
  st.h.tap({100, 100});
  st.h.back();
  EXPECT_EQ(st.journal, (Journal{"root began", "root ended", "root back"}));
}

TEST(EngineDirector, ASceneActionsStartWhenItStartsRunning) {
  Stage st;
  RefPtr<Scene> next(Scene::create());
  Node* n = Node::create();
  next->addChild(n);
  n->runAction(moveTo(1, {60, 0}));
  n->runAction(sequence({delayTime(0.5f), fadeOut(0)}));
  st.h.step(3);  // built but not running yet
  EXPECT_EQ(n->getPositionX(), 0);
  EXPECT_EQ(n->getOpacity(), 255);
  director().pushScene(next);
  st.h.frames(1);  // the scene enters at the end of this frame
  st.h.frames(1);  // its actions' first step
  EXPECT_EQ(n->getPositionX(), 0);
  st.h.frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 0.01f);
  EXPECT_EQ(n->getOpacity(), 0);
}

TEST(EngineDirector, InputIsBlockedDuringATransition) {
  struct Case {
    const char* name;
    Transition t;
    int framesBlocked;
  };
  const Case cases[] = {{"cross-fade of 1 s", Transition::crossFade(1), 60},
                        {"fade of 1 s", Transition::fade(1), 60},
                        {"fade of 0 s", Transition::fade(0), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    Scene* next = Scene::create();
    ProbeLayer* in = ProbeLayer::create("next", &st.journal);
    next->addChild(in);
    director().replaceScene(next, c.t);
    st.h.frames(1);
    EXPECT_EQ(director().isInTransition(), c.framesBlocked > 0);
    // A finger put down during the transition and lifted after it is never heard of.
    if (c.framesBlocked > 0) st.h.down({10, 10}, 5);
    for (int i = 1; i < c.framesBlocked; ++i) {
      st.h.down({320, 480});
      st.h.move({330, 480});
      st.h.up({330, 480});
      st.h.back();
      st.h.frames(1);
    }
    EXPECT_TRUE(st.journal.empty()) << st.journal.front();
    st.h.frames(1);
    ASSERT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next);
    st.h.move({20, 20}, 5);
    st.h.up({20, 20}, 5);
    EXPECT_TRUE(st.journal.empty()) << st.journal.front();
    st.h.tap({320, 480});
    st.h.back();
    EXPECT_EQ(st.journal, (Journal{"next began", "next ended", "next back"}));
  }
}

TEST(EngineDirector, ASceneThatAskedToLeaveTakesNoNewFingersNorBackUntilTheChange) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> leave;
    const char* nextName;  // who hears input after the frame
  };
  const Case cases[] = {
      {"replace", [](Stage&) { director().replaceScene(Scene::create(), Transition::fade(0)); }, nullptr},
      {"push", [](Stage&) { director().pushScene(Scene::create()); }, nullptr},
      {"pop", [](Stage&) { director().popScene(); }, "root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    ProbeLayer* top = c.nextName ? st.pushProbeScene("top") : st.root;
    const std::string me = c.nextName ? "top" : "root";
    st.journal.clear();
    top->hook = [&](const std::string& phase) {
      if (phase == "began") c.leave(st);
    };
    st.h.down({100, 100}, 1);  // asks to leave
    st.h.down({100, 100}, 2);  // a second finger in the same frame
    st.h.back();
    st.h.move({110, 100}, 2);
    st.h.up({110, 100}, 2);
    st.h.up({100, 100}, 1);    // the first finger is still followed
    EXPECT_EQ(st.journal, (Journal{me + " began", me + " ended"}));
    top->hook = nullptr;
    st.h.frames(1);
    st.journal.clear();
    st.h.tap({100, 100});
    st.h.back();
    if (c.nextName) {
      EXPECT_EQ(st.journal, (Journal{"root began", "root ended", "root back"}));
    } else {
      EXPECT_TRUE(st.journal.empty()) << st.journal.front();
    }
  }
}

TEST(EngineDirector, EveryTouchEnabledLayerHearsEveryEventTopMostFirst) {
  Stage st;
  ProbeLayer* low = ProbeLayer::create("low", &st.journal);
  ProbeLayer* high = ProbeLayer::create("high", &st.journal);
  ProbeLayer* nested = ProbeLayer::create("nested", &st.journal);
  ProbeLayer* deaf = ProbeLayer::create("deaf", &st.journal);
  deaf->setTouchEnabled(false);
  deaf->setKeypadEnabled(false);
  Node* plain = Node::create();  // a layer inside a plain node still counts
  st.root->addChild(high, 10);   // added first, drawn last
  st.root->addChild(low, 0);
  st.root->addChild(plain, 5);
  plain->addChild(nested);
  plain->addChild(deaf);
  st.h.down({5, 5});
  EXPECT_EQ(st.journal, (Journal{"high began", "nested began", "low began", "root began"}));
  st.journal.clear();
  st.h.up({5, 5});
  st.h.back();
  EXPECT_EQ(st.journal, (Journal{"high ended", "nested ended", "low ended", "root ended", "root back", "low back",
                                 "nested back", "high back"}));
}

TEST(EngineDirector, LayersRemovedDuringAnEventHearNoMoreOfIt) {
  Stage st;
  ProbeLayer* victim = ProbeLayer::create("victim", &st.journal);
  ProbeLayer* remover = ProbeLayer::create("remover", &st.journal);
  st.root->addChild(victim, 0);
  st.root->addChild(remover, 1);
  remover->hook = [&](const std::string& phase) {
    if (phase == "began") victim->removeFromParent();
  };
  st.h.down({5, 5});
  st.h.frames(1);  // the victim is freed with the frame's pool
  EXPECT_EQ(st.journal, (Journal{"remover began", "root began"}));
}

TEST(EngineDirector, OneTouchPointPerEventTheFirstOfTheSet) {
  Stage st;
  std::vector<Vec2> points;
  size_t setSize = 0;
  st.root->hook = [&](const std::string&) {
    setSize = st.root->lastTouches.size();
    points.push_back(frame::touchPoint(st.root->lastTouches));
  };
  st.h.touches(TouchPhase::Began, {{1, {100, 200}}, {2, {500, 800}}});
  EXPECT_EQ(setSize, 2u);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].x, 100, 0.01f);
  EXPECT_NEAR(points[0].y, 200, 0.01f);
  // A move of the second finger alone gives that finger's point.
  st.h.touches(TouchPhase::Moved, {{2, {510, 790}}});
  EXPECT_NEAR(points[1].x, 510, 0.01f);
  // A finger that never went down is dropped from the set.
  st.h.touches(TouchPhase::Moved, {{9, {1, 1}}, {1, {110, 210}}});
  EXPECT_NEAR(points[2].x, 110, 0.01f);
  EXPECT_EQ(setSize, 1u);
  EXPECT_EQ(frame::touchPoint({}).x, 0);
}

TEST(EngineDirector, ViewPixelsStretchExactlyOntoTheDesignArea) {
  Stage st;
  Size old = director().getFrameSize();
  director().setFrameSize(Size(1080, 1920));  // 9:16, not 2:3
  struct Case {
    Vec2 view, design;
  };
  const Case cases[] = {{{0, 0}, {0, 960}}, {{1080, 1920}, {640, 0}}, {{540, 960}, {320, 480}}, {{270, 480}, {160, 720}}};
  for (const Case& c : cases) {
    Vec2 d = director().convertToGL(c.view);
    EXPECT_NEAR(d.x, c.design.x, 0.01f);
    EXPECT_NEAR(d.y, c.design.y, 0.01f);
    Vec2 back = director().convertToUI(d);
    EXPECT_NEAR(back.x, c.view.x, 0.05f);
    EXPECT_NEAR(back.y, c.view.y, 0.05f);
  }
  director().setFrameSize(old);
}

TEST(EngineDirector, ReplaceKeepsScenesBelowAndLeavingReleasesThem) {
  Stage st;
  Scene* bottom = st.scene;
  st.pushProbeScene("pushed");
  ASSERT_EQ(director().getSceneStack().size(), 2u);

  Scene* swap = Scene::create();
  director().replaceScene(swap, Transition::fade(0));
  st.h.frames(1);
  ASSERT_EQ(director().getSceneStack().size(), 2u);
  EXPECT_EQ(director().getSceneStack()[0], bottom);
  EXPECT_EQ(director().getRunningScene(), swap);
  EXPECT_FALSE(bottom->isRunning());

  long before = Node::liveCount();
  frame::leaveTo(Scene::create(), Transition::crossFade(1));
  st.h.step(1.2);
  EXPECT_EQ(director().getSceneStack().size(), 1u);
  EXPECT_LT(Node::liveCount(), before);  // the suspended scene and its layer are gone

  director().popScene();
  st.h.frames(1);
  EXPECT_TRUE(director().hasEnded());
}

}  // namespace
