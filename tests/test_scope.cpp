// The x-ray scope layer: its statics, the marker of each case, the window that follows
// the finger and the clipped drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "scenes/CheckupScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "tests/support/Features.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

using engine::Vec2;

namespace {

// The chest examination brought to its x-ray step, the machine at rest in view.
struct XrayFixture {
  Harness h;
  CheckupScene* exam = nullptr;
  play::ChestExam play;
  // `settle`: game seconds after the step opens (the machine takes 1 s to come down).
  explicit XrayFixture(double settle = 1.1) : exam(play::pushChestExam(h)), play(h) {
    if (!(play.cuff() && play.pump() && play.stethoscope() && play.ecg() && play.drip() && play.mask()))
      ADD_FAILURE() << "an examination step did not complete";
    if (!h.runUntil([&] { return exam->xrayStep; }, 6)) ADD_FAILURE() << "no x-ray step";
    h.step(settle);
  }
  int scopeChildren() const {
    int n = 0;
    for (engine::Node* c : exam->getChildren()) n += c->getTag() == ExamFrame::kScopeTag;
    return n;
  }
  // Holds the machine at its centre and moves the finger to each point, one per frame.
  void holdAndMove(const std::vector<Vec2>& points) {
    h.down(Harness::centre(exam->xrayMachine));
    h.frames(1);
    for (Vec2 p : points) {
      h.move(p);
      h.frames(1);
    }
  }
};

}  // namespace

TEST(XrayScope, LayerSetUpPlacesTheMarkerOfEachCase) {
  struct Case {
    int part;
    Vec2 marker;
  };
  const Case cases[] = {{2, {320, 327}}, {3, {196, 518}}, {4, {265, 273}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Harness h;
    SelectionStatics::selectedPart = c.part;
    engine::RefPtr<SniperScene> layer(SniperScene::create());
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_NEAR(SniperScene::_wound1->getPosition().x, c.marker.x, 0.5f);
    EXPECT_NEAR(SniperScene::_wound1->getPosition().y, c.marker.y, 0.5f);
    EXPECT_EQ(SniperScene::_wound1->getLocalZOrder(), 1);
    EXPECT_EQ(SniperScene::_wound1->getParent(), layer.get());
    // The window starts at its own place; the examination moves it before drawing.
    EXPECT_FLOAT_EQ(SniperScene::scissorRect.origin.x, static_cast<float>(0.341875 * 640 - 5));
    EXPECT_FLOAT_EQ(SniperScene::scissorRect.origin.y, static_cast<float>(0.802708 * 960));
    EXPECT_FLOAT_EQ(SniperScene::scissorRect.size.width, 194);
    EXPECT_FLOAT_EQ(SniperScene::scissorRect.size.height, 120);
    // The background's lower-left corner lies on the layer's origin; the scope is hidden.
    EXPECT_EQ(SniperScene::_bg->getBoundingBox().origin, Vec2(0, 0));
    EXPECT_FALSE(SniperScene::sniperScope->isVisible());
  }
}

TEST(XrayScope, LayerIsAddedOnceAtTheFirstDragAndTheWindowFollowsTheFinger) {
  XrayFixture f;
  CheckupScene* x = f.exam;
  EXPECT_EQ(x->getChildByTag(ExamFrame::kScopeTag), nullptr);
  f.h.down(Harness::centre(x->xrayMachine));
  f.h.frames(1);
  EXPECT_EQ(x->getChildByTag(ExamFrame::kScopeTag), nullptr) << "a touch alone adds no layer";
  EXPECT_TRUE(f.h.audio().isPlaying(x->xraySoundId));

  const Vec2 path[] = {{560, 700}, {520, 720}, {470, 760}};
  for (Vec2 p : path) {
    f.h.move(p);
    f.h.frames(1);
    EXPECT_EQ(SniperScene::scissorRect.origin, Vec2(p.x - 125, p.y - 70));
    EXPECT_EQ(x->xrayMachine->getPosition(), p);
  }
  engine::Node* layer = x->getChildByTag(ExamFrame::kScopeTag);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), 2);
  EXPECT_FALSE(x->xrayLabel->isVisible());
  EXPECT_EQ(SniperScene::scissorRect.size, engine::Size(194, 120));

  const unsigned loop = x->xraySoundId;
  f.h.up(path[2]);
  f.h.frames(1);
  EXPECT_FALSE(f.h.audio().isPlaying(loop));
  EXPECT_EQ(x->xrayMachine->getPosition(), path[2]);  // stays where it was let go

  // Taken again: the same layer, and the window goes on following.
  f.holdAndMove({{430, 650}});
  EXPECT_EQ(x->getChildByTag(ExamFrame::kScopeTag), layer);
  EXPECT_EQ(f.scopeChildren(), 1);
  EXPECT_EQ(SniperScene::scissorRect.origin, Vec2(305, 580));
  EXPECT_TRUE(x->xrayStep);
}

// Taken while it is still coming down, the machine follows the finger from the first
// move, together with its window.
TEST(XrayScope, MachineTakenOnItsWayDownFollowsTheFingerAtOnce) {
  XrayFixture f(0.6);
  CheckupScene* x = f.exam;
  const engine::Rect box = x->xrayMachine->getBoundingBox();
  ASSERT_LT(box.minY(), 940);
  f.h.down({box.midX(), std::min(box.midY(), 940.f)});
  f.h.frames(1);
  ASSERT_EQ(x->xrayMachine->getTag(), 1);
  for (Vec2 p : {Vec2(500, 700), Vec2(480, 690), Vec2(470, 680)}) {
    f.h.move(p);
    f.h.frames(1);
    EXPECT_EQ(x->xrayMachine->getPosition(), p);
    EXPECT_EQ(SniperScene::scissorRect.origin, Vec2(p.x - 125, p.y - 70));
  }
  f.h.step(0.5);  // past the end of the descent
  EXPECT_EQ(x->xrayMachine->getPosition(), Vec2(470, 680));
  f.h.up({470, 680});
}

TEST(XrayScope, FindingNeedsTheProbeOverTheMarker) {
  XrayFixture f;
  CheckupScene* x = f.exam;
  f.holdAndMove({{500, 600}});
  ASSERT_NE(SniperScene::_wound1, nullptr);
  const Vec2 onMarker = play::fingerFor(x->xrayMachine, x->xrayProbe, SniperScene::_wound1);
  // Misses: the marker just outside the scope's window (to its right, then above it).
  f.holdAndMove({onMarker + Vec2(-110, 0), onMarker + Vec2(0, -62)});
  EXPECT_TRUE(x->xrayStep);
  f.h.audio().clear();
  f.h.move(onMarker);
  f.h.frames(1);
  EXPECT_FALSE(x->xrayStep);
  EXPECT_EQ(f.h.audio().countOf("effects stop all"), 1);
  EXPECT_NE(f.h.audio().calls.back().find("sounds/click.mp3"), std::string::npos);
  // The machine stays where the finding was reached, then leaves 2.4 s later.
  f.h.move({100, 100});
  f.h.frames(1);
  EXPECT_EQ(x->xrayMachine->getPosition(), onMarker);
  f.h.up({100, 100});
  EXPECT_FALSE(f.h.runUntil([&] { return x->finishEnabled; }, 2.3));
  EXPECT_TRUE(f.h.runUntil([&] { return x->finishEnabled; }, 0.2));
}

// Only the window's rectangle of the x-ray view reaches the screen.
TEST(XrayScope, DrawsOnlyInsideItsWindow) {
  XrayFixture f;
  CheckupScene* x = f.exam;
  const Vec2 finger(380, 700);  // away from the finding
  f.holdAndMove({{520, 660}, finger});
  engine::Node* layer = x->getChildByTag(ExamFrame::kScopeTag);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(x->xrayStep);

  const engine::Rect window = SniperScene::scissorRect;
  // Inside the machine's glass, and around the window (clear of its edges).
  std::vector<Vec2> inside, outside;
  for (float dx : {-60.f, -28.f, 10.f, 40.f})
    for (float dy : {-40.f, -10.f, 30.f}) inside.push_back(finger + Vec2(dx, dy));
  for (Vec2 d : {Vec2(-140, 0), Vec2(-135, -60), Vec2(0, 100), Vec2(0, -95), Vec2(-200, 150), Vec2(150, -200),
                 Vec2(-300, -300), Vec2(200, 200)})
    outside.push_back(finger + d);
  for (Vec2 p : inside) ASSERT_TRUE(window.containsPoint(p)) << p.x << "," << p.y;
  for (Vec2 p : outside) ASSERT_FALSE(window.containsPoint(p)) << p.x << "," << p.y;

  layer->setVisible(false);  // the same frame without the x-ray view
  f.h.render();
  std::vector<uint32_t> refIn, refOut;
  for (Vec2 p : inside) refIn.push_back(f.h.pixel(p.x, p.y));
  for (Vec2 p : outside) refOut.push_back(f.h.pixel(p.x, p.y));
  layer->setVisible(true);
  f.h.render();
  for (size_t i = 0; i < inside.size(); ++i)
    EXPECT_NE(f.h.pixel(inside[i].x, inside[i].y), refIn[i]) << "no x-ray at " << inside[i].x << "," << inside[i].y;
  for (size_t i = 0; i < outside.size(); ++i)
    EXPECT_EQ(f.h.pixel(outside[i].x, outside[i].y), refOut[i])
        << "x-ray outside the window at " << outside[i].x << "," << outside[i].y;
}

// What the child sees of the x-ray view comes through the machine only: every point of
// the window where the view changes the picture lies on the machine's picture (its glass;
// the opaque frame hides the window's rim). The finding shows whole on the glass once it
// is reached.
TEST(XrayScope, TheViewShowsOnlyThroughTheMachinesGlass) {
  XrayFixture f;
  CheckupScene* x = f.exam;
  f.holdAndMove({{520, 660}, {380, 700}});
  engine::Node* layer = x->getChildByTag(ExamFrame::kScopeTag);
  ASSERT_NE(layer, nullptr);
  const engine::Rect window = SniperScene::scissorRect;
  auto scan = [&] {
    std::vector<uint32_t> out;
    f.h.render();
    for (float y = window.minY() - 3; y <= window.maxY() + 3; y += 2)
      for (float px = window.minX() - 3; px <= window.maxX() + 3; px += 2) out.push_back(f.h.pixel(px, y));
    return out;
  };
  layer->setVisible(false);
  const std::vector<uint32_t> without = scan();
  layer->setVisible(true);
  const std::vector<uint32_t> with = scan();
  const engine::Rect machine = x->xrayMachine->getBoundingBox();
  int seen = 0, astray = 0;
  size_t i = 0;
  for (float y = window.minY() - 3; y <= window.maxY() + 3; y += 2)
    for (float px = window.minX() - 3; px <= window.maxX() + 3; px += 2, ++i) {
      if (with[i] == without[i]) continue;
      ++seen;
      const Vec2 local = x->xrayMachine->convertToNodeSpace({px, y});
      if (!machine.containsPoint({px, y}) || play::alphaAt(x->xrayMachine, local) == 0) {
        if (astray++ < 5) ADD_FAILURE() << "x-ray view beside the glass at " << px << "," << y;
      }
    }
  EXPECT_EQ(astray, 0);
  EXPECT_GT(seen, 200);

  // At the finding, the marker's picture lies whole on the glass.
  const Vec2 onMarker = play::fingerFor(x->xrayMachine, x->xrayProbe, SniperScene::_wound1);
  f.h.move(onMarker);
  f.h.frames(1);
  ASSERT_FALSE(x->xrayStep);
  const engine::Rect marker = SniperScene::_wound1->getBoundingBox();
  for (Vec2 corner : {Vec2(marker.minX(), marker.minY()), Vec2(marker.maxX(), marker.minY()),
                      Vec2(marker.minX(), marker.maxY()), Vec2(marker.maxX(), marker.maxY())}) {
    EXPECT_TRUE(SniperScene::scissorRect.containsPoint(corner)) << corner.x << "," << corner.y;
    EXPECT_LT(play::alphaAt(x->xrayMachine, x->xrayMachine->convertToNodeSpace(corner)), 128)
        << "the frame hides the finding at " << corner.x << "," << corner.y;
  }
}

TEST(XrayScope, StaticsForgetTheLayerWhenItsSceneGoes) {
  XrayFixture f;
  f.holdAndMove({{500, 600}});
  ASSERT_NE(SniperScene::_bg, nullptr);
  f.h.back();
  f.h.frames(2);
  ASSERT_EQ(f.h.stack(), std::vector<std::string>{"SelectionScene"});
  EXPECT_EQ(SniperScene::_bg, nullptr);
  EXPECT_EQ(SniperScene::baby, nullptr);
  EXPECT_EQ(SniperScene::_wound1, nullptr);
  EXPECT_EQ(SniperScene::sniperScope, nullptr);
}
