// The drag tool on a bare stage, set up as instruments that use it: the blood-pressure
// cuff (taken by the finger, placed by the first move, home and back to the tray), the
// oxygen mask (taken anywhere once shown, placed when its tip reaches the target), and a
// treatment's working copy of a tray picture (picked from the tray first, a probe beside
// it, taken again on its way home).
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
    // The body over the target but the tip (28 points up and right of the centre) beyond
    // its touch area (88 points square around the 8-point tip) from it.
    EXPECT_EQ(b.tool.drag({430, 400}, b.target), Drag::moved);
    // The tip's touch area reaches the target 40 points from the drawn tip.
    EXPECT_EQ(b.tool.drag({412, 332}, b.target), Drag::placed);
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

// A treatment's working copy: the tray picture (40 x 40 at (100, 40)) shown and pulsing,
// the instrument (64 x 64) transparent on it, a probe (8 x 8) beside it that must meet
// the target (16 x 16 at (400, 400)).
struct TrayBench {
  Stage stage;
  bool step = true;
  Sprite* trayPicture = solidSprite(0, 0, 255, 40, 40);
  Sprite* instrument = solidSprite(255, 0, 0, 64, 64);
  Sprite* probe = solidSprite(0, 255, 0, 8, 8);
  Sprite* target = solidSprite(0, 0, 255, 16, 16);
  DragTool tool;

  TrayBench() {
    trayPicture->setPosition(100, 40);
    trayPicture->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1)})));
    instrument->setPosition(100, 40);
    instrument->setOpacity(0);
    target->setPosition(400, 400);
    for (Node* n : {static_cast<Node*>(trayPicture), static_cast<Node*>(instrument), static_cast<Node*>(probe),
                    static_cast<Node*>(target)})
      stage.root->addChild(n);
    tool = {.trayPicture = trayPicture, .instrument = instrument, .tip = probe, .home = {100, 40}, .step = &step,
            .ready = DragTool::Ready::opaque, .success = DragTool::Success::probeMeets, .grabStops = true,
            .probeOffset = {100, 0}};
  }
};

TEST(DragTool, PicksATrayPictureShownAtFullOpacityUnderTheFinger) {
  struct Case {
    const char* name;
    std::function<void(TrayBench&)> before;
    Vec2 finger;
    bool taken;
  };
  const Vec2 on{100, 40}, off{300, 300};
  const std::vector<Case> cases = {
      {"shown under the finger", [](TrayBench&) {}, on, true},
      {"away from the finger", [](TrayBench&) {}, off, false},
      {"greyed out", [](TrayBench& b) { b.trayPicture->setOpacity(100); }, on, false},
      {"already taken", [](TrayBench& b) { b.trayPicture->setOpacity(0); }, on, false},
      {"hidden", [](TrayBench& b) { b.trayPicture->setVisible(false); }, on, false},
      {"step closed", [](TrayBench& b) { b.step = false; }, on, false},
      {"step closed, picked on every touch",
       [](TrayBench& b) {
         b.step = false;
         b.tool.pickNeedsStep = false;
       },
       on, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayBench b;
    b.stage.h.step(0.5);  // the pulse under way
    c.before(b);
    const int trayBefore = b.trayPicture->getOpacity();
    EXPECT_EQ(b.tool.pick(c.finger), c.taken);
    EXPECT_EQ(b.instrument->getOpacity(), c.taken ? 255 : 0);
    EXPECT_EQ(b.trayPicture->getOpacity(), c.taken ? 0 : trayBefore);
    EXPECT_FALSE(b.tool.held()) << "a pick is not a grab";
    if (c.taken) {
      EXPECT_EQ(b.trayPicture->getScale(), 1.0f);
      EXPECT_EQ(b.trayPicture->getNumberOfRunningActions(), 0) << "its pulse stopped";
    }
  }
  {
    SCOPED_TRACE("a tray picture that hides once taken (the instrument is the picture's stand-in)");
    TrayBench b;
    b.instrument->setOpacity(255);
    b.instrument->setVisible(false);
    b.tool.takenTrayOpacity = 250;
    b.tool.takenTrayHides = true;
    ASSERT_TRUE(b.tool.pick({100, 40}));
    EXPECT_FALSE(b.trayPicture->isVisible());
    EXPECT_EQ(b.trayPicture->getOpacity(), 250) << "never pickable again";
    EXPECT_TRUE(b.instrument->isVisible());
  }
}

TEST(DragTool, AWorkingCopyTakenAgainOnItsWayHomeStaysInTheHandAndTheTrayStaysEmpty) {
  for (bool grabStops : {true, false}) {
    SCOPED_TRACE(grabStops ? "grab stops the trip" : "grab leaves the trip");
    TrayBench b;
    b.tool.grabStops = grabStops;
    ASSERT_TRUE(b.tool.pick({100, 40}));
    ASSERT_TRUE(b.tool.grab({100, 40}));
    b.tool.drag({300, 300}, b.target);
    ASSERT_TRUE(b.tool.release());
    b.stage.h.step(0.25);  // half way home
    Vec2 midway = b.instrument->getPosition();
    ASSERT_TRUE(b.tool.grab(midway));
    b.stage.h.step(1.5);
    if (grabStops) {
      EXPECT_EQ(b.instrument->getPosition(), midway);
      EXPECT_EQ(b.instrument->getOpacity(), 255);
      EXPECT_EQ(b.trayPicture->getOpacity(), 0);
    } else {
      EXPECT_EQ(b.instrument->getPosition(), Vec2(100, 40)) << "without the option the trip goes on";
      EXPECT_EQ(b.instrument->getOpacity(), 0);
      EXPECT_EQ(b.trayPicture->getOpacity(), 255);
    }
  }
}

TEST(DragTool, AProbeBesideTheInstrumentFollowsAtItsOffsetAndDecidesThePlacing) {
  using Drag = DragTool::Drag;
  TrayBench b;
  ASSERT_TRUE(b.tool.pick({100, 40}));
  ASSERT_TRUE(b.tool.grab({100, 40}));
  // The instrument over the target, the probe 100 points to its right: not placed.
  EXPECT_EQ(b.tool.drag({400, 400}, b.target), Drag::moved);
  EXPECT_EQ(b.probe->getPosition(), Vec2(500, 400));
  EXPECT_EQ(b.tool.drag({300, 400}, b.target), Drag::placed);
  EXPECT_EQ(b.instrument->getPosition(), Vec2(300, 400));
  EXPECT_EQ(b.probe->getPosition(), Vec2(400, 400));
  // Put away transparent by a success while held: it follows no longer when so told.
  b.instrument->setOpacity(0);
  EXPECT_EQ(b.tool.drag({200, 200}, b.target), Drag::moved);
  b.tool.followsOnlyShown = true;
  EXPECT_EQ(b.tool.drag({250, 250}, b.target), Drag::notHeld);
  EXPECT_EQ(b.instrument->getPosition(), Vec2(200, 200));
}

TEST(DragTool, ABackFlagDecidesTheWayBackAndAClosedTripReopensAtHome) {
  // The needle's way: no tray picture; let go before its success it goes home with its
  // step closed, and the scene opens it again on arrival.
  struct Case {
    const char* name;
    bool backFlagRaised;
    bool goesHome;
  };
  const std::vector<Case> cases = {{"let go before its success", true, true},
                                   {"let go after its success (step open again)", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayBench b;
    bool back = c.backFlagRaised;
    int arrivals = 0;
    b.instrument->setOpacity(255);
    b.tool.trayPicture = nullptr;
    b.tool.back = DragTool::Return::tripClosed;
    b.tool.backFlag = &back;
    b.tool.atHome = [&] {
      ++arrivals;
      b.step = back = true;
    };
    ASSERT_TRUE(b.tool.grab({100, 40}));
    b.tool.drag({300, 300}, nullptr);
    ASSERT_TRUE(b.tool.release());
    if (!c.goesHome) {
      b.stage.h.step(1);
      EXPECT_EQ(b.instrument->getPosition(), Vec2(300, 300));
      EXPECT_TRUE(b.step);
      EXPECT_EQ(arrivals, 0);
      continue;
    }
    EXPECT_FALSE(b.step);
    EXPECT_FALSE(back);
    b.stage.h.step(0.25);
    EXPECT_FALSE(b.tool.grab(b.instrument->getPosition())) << "not taken on its way home";
    b.stage.h.step(0.4);
    EXPECT_EQ(b.instrument->getPosition(), Vec2(100, 40));
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(b.step);
    EXPECT_TRUE(b.tool.grab({100, 40}));
  }
}

}  // namespace
