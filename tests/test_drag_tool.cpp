// The examination's drag tool on a bare stage, set up as two of the instruments that use
// it: the blood-pressure cuff (taken by the finger, placed by the first move, home and
// back to the tray) and the oxygen mask (taken anywhere once shown, placed when its tip
// reaches the target).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/DragTool.h"
#include "tests/support/EngineStage.h"

using namespace engine;
using frame::DragTool;

namespace {

struct Bench {
  Stage stage;
  bool step = true;
  Sprite* trayPicture = nullptr;
  Sprite* instrument = nullptr;
  Sprite* tip = nullptr;
  Sprite* target = nullptr;
  DragTool tool;

  // Instrument 64 x 64 centred at (100, 100), its tip 8 x 8 at its top-right corner,
  // the target 16 x 16 at (400, 400); the tray picture at (100, 40) is already taken.
  Bench(bool cuff) {
    trayPicture = solidSprite(0, 0, 255, 40, 40);
    trayPicture->setPosition(100, 40);
    trayPicture->setOpacity(0);
    instrument = solidSprite(255, 0, 0, 64, 64);
    instrument->setPosition(100, 100);
    tip = solidSprite(0, 255, 0, 8, 8);
    tip->setPosition(60, 60);
    instrument->addChild(tip);
    target = solidSprite(0, 0, 255, 16, 16);
    target->setPosition(400, 400);
    for (Node* n : {static_cast<Node*>(trayPicture), static_cast<Node*>(instrument), static_cast<Node*>(target)})
      stage.root->addChild(n);
    if (cuff) {
      tool = {trayPicture, instrument, nullptr, {100, 100}, &step, DragTool::Ready::opaqueAtHome, true, true,
              DragTool::Success::anyMove};
    } else {
      tool = {trayPicture, instrument, tip, {100, 100}, &step, DragTool::Ready::opaqueAtHome, false};
    }
  }
};

struct GrabCase {
  const char* name;
  bool cuff;
  std::function<void(Bench&)> before;
  Vec2 finger;
  bool taken;
};

TEST(DragTool, GrabsOnlyAnOpenReadyInstrument) {
  const Vec2 on{100, 100}, off{300, 300};
  const std::vector<GrabCase> cases = {
      {"cuff under the finger", true, [](Bench&) {}, on, true},
      {"cuff away from the finger", true, [](Bench&) {}, off, false},
      {"cuff of a closed step", true, [](Bench& b) { b.step = false; }, on, false},
      {"cuff still hidden", true, [](Bench& b) { b.instrument->setOpacity(0); }, on, false},
      {"cuff on its way home", true, [](Bench& b) { b.instrument->runAction(moveTo(1, {0, 0})); }, on, false},
      {"mask anywhere on the screen", false, [](Bench&) {}, off, true},
      {"mask greyed out", false, [](Bench& b) { b.instrument->setOpacity(100); }, off, false},
      {"mask of a closed step", false, [](Bench& b) { b.step = false; }, off, false},
  };
  for (const GrabCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(c.cuff);
    c.before(b);
    EXPECT_EQ(b.tool.grab(c.finger), c.taken);
    EXPECT_EQ(b.tool.held(), c.taken);
    EXPECT_EQ(b.instrument->getTag() == 1, c.taken) << "tag 1 marks the hold";
  }
}

TEST(DragTool, FollowsTheFingerUntilItsSuccessTestHolds) {
  using Drag = DragTool::Drag;
  {
    SCOPED_TRACE("cuff: the first move places it");
    Bench b(true);
    EXPECT_EQ(b.tool.drag({150, 150}, nullptr), Drag::notHeld) << "not taken yet";
    ASSERT_TRUE(b.tool.grab({100, 100}));
    EXPECT_EQ(b.tool.drag({150, 150}, nullptr), Drag::placed);
    EXPECT_EQ(b.instrument->getPosition(), Vec2(150, 150));
  }
  {
    SCOPED_TRACE("mask: placed when the target lies in its tip, not in its body");
    Bench b(false);
    ASSERT_TRUE(b.tool.grab({0, 0}));
    // The body over the target but the tip (28 points up and right of the centre) beside it.
    EXPECT_EQ(b.tool.drag({400, 400}, b.target), Drag::moved);
    EXPECT_EQ(b.tool.drag({372, 372}, b.target), Drag::placed);
    EXPECT_EQ(b.tool.drag({372, 372}, nullptr), Drag::moved) << "no target, never placed";
    b.step = false;
    EXPECT_EQ(b.tool.drag({10, 10}, b.target), Drag::notHeld) << "a closed step does not follow";
    EXPECT_EQ(b.instrument->getPosition(), Vec2(372, 372));
  }
}

TEST(DragTool, ReleaseSendsAnOpenStepsInstrumentHomeAndBackToTheTray) {
  struct Case {
    const char* name;
    bool cuff;
    bool stepStillOpen;
    Vec2 endAt;
    int endOpacity;
    int trayOpacity;
  };
  const std::vector<Case> cases = {
      {"cuff let go in its step", true, true, {100, 100}, 0, 255},
      {"mask let go in its step", false, true, {100, 100}, 0, 255},
      {"mask let go after it was placed", false, false, {250, 250}, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(c.cuff);
    EXPECT_FALSE(b.tool.release()) << "nothing held";
    ASSERT_TRUE(b.tool.grab({100, 100}));
    b.tool.drag({250, 250}, nullptr);
    b.step = c.stepStillOpen;
    EXPECT_TRUE(b.tool.release());
    EXPECT_FALSE(b.tool.held());
    b.stage.h.step(0.25);
    EXPECT_FALSE(b.tool.grab({b.instrument->getPositionX(), b.instrument->getPositionY()}) && c.stepStillOpen)
        << "not taken again on its way home";
    b.stage.h.step(0.4);
    EXPECT_EQ(b.instrument->getPosition(), c.endAt);
    EXPECT_EQ(b.instrument->getOpacity(), c.endOpacity);
    EXPECT_EQ(b.trayPicture->getOpacity(), c.trayOpacity);
  }
}

}  // namespace
