#include "tests/support/PlayTreatment.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "scenes/BodyCutScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Features.h"

using engine::Node;
using engine::Vec2;

namespace play {

namespace {
// Offset of a probe from its tool's position, in screen points.
Vec2 childOffset(Node* tool, Node* probe) {
  return tool->convertToWorldSpace(probe->getPosition()) - tool->getPosition();
}
// A tap that also leaves a frame for the scene to react.
void press(Harness& h, Vec2 p) {
  h.down(p);
  h.frames(1);
}
void lift(Harness& h, Vec2 p) {
  h.up(p);
  h.frames(1);
}
void moveTo(Harness& h, Vec2 p) {
  h.move(p);
  h.frames(1);
}
}  // namespace

void pushOverDialogue(Harness& h, engine::Scene* (*factory)()) {
  engine::Director::instance().replaceScene(engine::Scene::create());
  h.frames(1);
  engine::Director::instance().pushScene(factory());
  h.frames(1);
}

int plays(RecordingAudio& audio, const std::string& file) {
  int n = 0;
  for (const std::string& c : audio.calls) {
    auto at = c.find(" play " + file);
    if (at == std::string::npos) continue;
    std::string rest = c.substr(at + 6 + file.size());
    n += rest.empty() || rest == " loop";
  }
  return n;
}

Vec2 fingerFor(Vec2 target, Vec2 probeOffset) {
  Vec2 f = target - probeOffset;
  return {std::clamp(f.x, 0.0f, 640.0f), std::clamp(f.y, 0.0f, 960.0f)};
}

::testing::AssertionResult waitFor(Harness& h, const std::function<bool()>& done, double maxSeconds,
                                   const char* what) {
  if (h.runUntil(done, maxSeconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << maxSeconds << " s in vain for " << what << " (top scene "
                                       << h.top() << ")";
}

// ---------------------------------------------------------------- incision

Vec2 rubPoint(BodyCutScene* s, float wiggle) {
  Vec2 spot = childOffset(s->cottonTool, s->cottonSpot);
  return fingerFor(s->swabOverlay->getPosition(), spot) + Vec2(wiggle, 0);
}

// The finger goes where the drawn blade lies on the moving target.
Vec2 cutPoint(BodyCutScene* s) {
  Vec2 blade = featureWorld(s->cutterTool, "blade") - s->cutterTool->getPosition();
  return s->cutTarget->getPosition() - blade;
}

void takeCottonAndRub(Harness& h, BodyCutScene* s, int moves) {
  press(h, Harness::centre(s->trayTool1));
  for (int i = 0; i < moves; ++i) moveTo(h, rubPoint(s, i % 2 ? 10.0f : -10.0f));
}

void takeCutterAndCut(Harness& h, BodyCutScene* s, int moves) {
  press(h, Harness::centre(s->trayTool2));
  for (int i = 0; i < moves; ++i) moveTo(h, cutPoint(s));
}

void placeRetractor(Harness& h, BodyCutScene* s, int which) {
  press(h, Harness::centre(which == 1 ? s->trayTool3 : s->trayTool4));
  Vec2 ring = s->targetRingA->getPosition();
  Vec2 p = which == 1 ? ring - Vec2(130, 0) : ring + Vec2(130, 0);
  moveTo(h, p);
  lift(h, p);
}

::testing::AssertionResult bodyCut(Harness& h) {
  auto* s = h.scene<BodyCutScene>();
  if (!s) return ::testing::AssertionFailure() << "BodyCutScene is not running";
  if (auto r = waitFor(h, [&] { return s->cottonActive; }, 3, "the cotton step"); !r) return r;
  takeCottonAndRub(h, s, 85);
  lift(h, rubPoint(s));
  if (auto r = waitFor(h, [&] { return s->cutterActive; }, 2, "the cutter step"); !r) return r;
  takeCutterAndCut(h, s, 101);
  lift(h, cutPoint(s));
  if (auto r = waitFor(h, [&] { return s->snacher1Active; }, 2, "the first retractor"); !r) return r;
  placeRetractor(h, s, 1);
  if (auto r = waitFor(h, [&] { return s->snacher2Active; }, 2, "the second retractor"); !r) return r;
  placeRetractor(h, s, 2);
  if (s->snacher2Active) return ::testing::AssertionFailure() << "the second retractor missed its ring";
  return waitFor(
      h, [&] { return h.top() != "BodyCutScene" && !engine::Director::instance().isInTransition(); }, 4,
      "the organ scene");
}

// ---------------------------------------------------------------- heart operation

Vec2 tool1Point(HeartOperationScene* s) {
  return fingerFor(s->targetRingA->getPosition(), childOffset(s->usedTool1, s->tool1Probe));
}

Vec2 scissorsPoint(HeartOperationScene* s) {
  return fingerFor(s->targetRingA->getPosition(), childOffset(s->scissors, s->scissorsProbe));
}

void firstInstrumentPoint(Harness& h, HeartOperationScene* s) {
  press(h, Harness::centre(s->trayTool1));
  moveTo(h, tool1Point(s));
  lift(h, tool1Point(s));
  h.step(1.0);  // the next ring
}

void scissorsCut(Harness& h, HeartOperationScene* s) {
  press(h, Harness::centre(s->scissors));
  moveTo(h, scissorsPoint(s));
  lift(h, scissorsPoint(s));
  h.step(1.0);
}

void tube(Harness& h, HeartOperationScene* s, int which) {
  press(h, Harness::centre(which == 1 ? s->trayTool3 : s->trayTool4));
  Vec2 ring = s->targetRingA->getPosition();
  moveTo(h, ring);
  lift(h, ring);
}

::testing::AssertionResult heartOperation(Harness& h) {
  auto* s = h.scene<HeartOperationScene>();
  if (!s) return ::testing::AssertionFailure() << "HeartOperationScene is not running";
  for (int i = 0; i < 4; ++i) firstInstrumentPoint(h, s);
  if (s->usedTool1Active) return ::testing::AssertionFailure() << "the first instrument is still active";
  press(h, Harness::centre(s->trayTool2));  // takes the scissors; the rings go to P1 after 1 s
  lift(h, Harness::centre(s->trayTool2));
  h.step(1.0);
  for (int i = 0; i < 4; ++i) scissorsCut(h, s);
  if (!s->tube1Active) return ::testing::AssertionFailure() << "the scissors did not finish";
  tube(h, s, 1);
  tube(h, s, 2);
  if (!s->creamReady) return ::testing::AssertionFailure() << "the tubes did not finish";
  for (int i = 0; i < 4; ++i) {
    if (auto r = waitFor(h, [&] { return s->creamReady; }, 5, "the cream tube"); !r) return r;
    h.tap(Harness::centre(s->trayTool5));
  }
  return waitFor(
      h, [&] { return h.top() != "HeartOperationScene" && !engine::Director::instance().isInTransition(); }, 6,
      "the stitching");
}

// ---------------------------------------------------------------- stitching

// The finger goes where the drawn needle point lies on the mark.
Vec2 stitchPoint(StichingScene* s) {
  Vec2 tip = featureWorld(s->needle, "tip") - s->needle->getPosition();
  return s->stitchTarget->getPosition() - tip;
}

void stitch(Harness& h, StichingScene* s) {
  int before = StichingScene::stitchesDone();
  press(h, Harness::centre(s->needle));
  moveTo(h, stitchPoint(s));
  lift(h, stitchPoint(s));
  h.runUntil([&] { return StichingScene::stitchesDone() > before; }, 2);
}

void bandage(Harness& h, StichingScene* s) {
  press(h, Harness::centre(s->bandageRoll));
  Vec2 target = s->stitchTarget->getPosition();
  moveTo(h, target);
  lift(h, target);
}

::testing::AssertionResult stitching(Harness& h) {
  auto* s = h.scene<StichingScene>();
  if (!s) return ::testing::AssertionFailure() << "StichingScene is not running";
  if (auto r = waitFor(h, [&] { return s->needleActive; }, 3, "the needle"); !r) return r;
  for (int i = 0; i < 4; ++i) stitch(h, s);
  if (!s->bandageActive) return ::testing::AssertionFailure() << "the stitches did not finish";
  bandage(h, s);
  if (auto r = waitFor(h, [&] { return s->doneButton->isVisible(); }, 3, "the next button"); !r) return r;
  size_t depth = h.stack().size();
  h.tap(s->doneButton->getPosition());
  h.frames(1);
  if (h.stack().size() != depth - 1) return ::testing::AssertionFailure() << "the next button did not pop";
  return ::testing::AssertionSuccess();
}

}  // namespace play
