/*
 * Plays the treatment scenes by finger input on the harness, reading each scene's own nodes and
 * flags to decide where to touch and when to go on. Point functions turn a target into a finger
 * position by taking off the offset between a tool and its working point. Small gestures send the
 * touches and run the frames, step functions combine the two, and the treatment functions chain
 * the steps. The order matters, because a step begins on a flag that the step before it leads to.
 * The first failed result ends a chain.
 */
#include "tests/support/PlayTreatment.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "scenes/BodyCutScene.h"
#include "scenes/EarScene.h"
#include "scenes/LungScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Features.h"
#include "tests/support/PlayExam.h"

using engine::Node;
using engine::Vec2;

namespace play {

namespace {
// Offset of a probe from its tool's position, in screen points.
Vec2 childOffset(Node* tool, Node* probe) {
  // The probe's position is in the tool's own space, so it goes through the tool's transform
  // first, scale and rotation included. Taking off the tool's position leaves an offset that still
  // holds after the tool is dragged elsewhere.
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
// After a look, takes what lies at `from`.
void take(Harness& h, Vec2 from) {
  // The pause comes before the press, so `from` was worked out by the caller before these frames
  // ran.
  h.step(kLook);
  press(h, from);
}
// Carries what the finger holds to `to`, holds it there and lets go.
void place(Harness& h, Vec2 to) {
  moveTo(h, to);
  hold(h, to);
  lift(h, to);
}
// Both points are fixed before the pause and the press. This suits targets that stand still
// meanwhile; tube() reads its ring after the take instead.
void carry(Harness& h, Vec2 from, Vec2 to) {
  take(h, from);
  place(h, to);
}
}  // namespace

void pushOverDialogue(Harness& h, engine::Scene* (*factory)()) {
  engine::Director::instance().replaceScene(engine::Scene::create());
  h.frames(1);
  engine::Director::instance().pushScene(factory());
  h.frames(1);
}

// The choice is a static member, so it outlives any one scene. Pushed sets it before the factory
// runs, so a scene can already read it while it is built.
void selectCase(int part) { SelectionScene::selectedPart = part; }

// The axes are checked separately: a point off by 0.008 on both passes at the default 0.01, though
// it lies about 0.011 away. A miss is recorded and the test goes on.
void expectNear(Vec2 got, Vec2 want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// The second finger lands 2 points to the right but lifts at `p`, and no frame is asked for until
// all four touches are sent.
void twoFingersDownAndUp(Harness& h, Vec2 p) {
  h.down(p, 1);
  h.down(p + Vec2(2, 0), 2);
  h.up(p, 1);
  h.up(p, 2);
  h.frames(1);
}

int plays(RecordingAudio& audio, const std::string& file) {
  int n = 0;
  for (const std::string& c : audio.calls) {
    auto at = c.find(" play " + file);
    if (at == std::string::npos) continue;
    // " play " is six characters, so for "effect 4 play sounds/beat.wav loop" the rest is " loop".
    // Without the test on the rest, a longer file name that begins with `file` would count too.
    std::string rest = c.substr(at + 6 + file.size());
    n += rest.empty() || rest == " loop";
  }
  return n;
}

// On a 640 by 960 screen, target (100, 50) with offset (0, 120) asks for (100, -70) and gets (100,
// 0). The probe then ends up at (100, 120), so a clamped finger no longer puts it on the target.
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
  // The shift is added after the clamp, so the two ends of a rub keep their distance even where
  // the clamp takes effect.
  Vec2 spot = childOffset(s->cottonTool, s->cottonSpot);
  return fingerFor(s->swabOverlay->getPosition(), spot) + Vec2(wiggle, 0);
}

// The finger goes where the drawn blade lies on the moving target.
Vec2 cutPoint(BodyCutScene* s) {
  // featureWorld gives a screen point, so the difference is the blade's offset from the finger.
  // The result is not clamped as in fingerFor, and it is good only for the current frame because
  // the target moves.
  Vec2 blade = featureWorld(s->cutterTool, "blade") - s->cutterTool->getPosition();
  return s->cutTarget->getPosition() - blade;
}

void takeCottonAndRub(Harness& h, BodyCutScene* s, int moves) {
  h.step(kLook);
  press(h, Harness::centre(s->trayTool1));
  // Even moves go 10 points left and odd ones 10 right, so from the second move on the finger
  // travels about 20 points each time.
  for (int i = 0; i < moves; ++i) moveTo(h, rubPoint(s, i % 2 ? 10.0f : -10.0f));
}

void takeCutterAndCut(Harness& h, BodyCutScene* s, int moves) {
  h.step(kLook);
  press(h, Harness::centre(s->trayTool2));
  // The point is worked out again before every move, since each move runs a frame in which the
  // target can go on.
  for (int i = 0; i < moves; ++i) moveTo(h, cutPoint(s));
}

void placeRetractor(Harness& h, BodyCutScene* s, int which) {
  take(h, Harness::centre(which == 1 ? s->trayTool3 : s->trayTool4));
  // The ring is read after the take, so its place at that moment counts. With the ring at (320,
  // 480) the first retractor goes to x 190 and the second to x 450; any `which` but 1 means the
  // second.
  Vec2 ring = s->targetRingA->getPosition();
  place(h, which == 1 ? ring - Vec2(130, 0) : ring + Vec2(130, 0));
}

::testing::AssertionResult bodyCut(Harness& h) {
  auto* s = h.scene<BodyCutScene>();
  if (!s) return ::testing::AssertionFailure() << "BodyCutScene is not running";
  if (auto r = waitFor(h, [&] { return s->cottonActive; }, 3, "the cotton step"); !r) return r;
  // Each move is one frame. Whether 85 were enough shows in the wait for the cutter that follows.
  takeCottonAndRub(h, s, 85);
  lift(h, rubPoint(s));
  if (auto r = waitFor(h, [&] { return s->cutterActive; }, 2, "the cutter step"); !r) return r;
  takeCutterAndCut(h, s, 101);
  lift(h, cutPoint(s));
  if (auto r = waitFor(h, [&] { return s->snacher1Active; }, 2, "the first retractor"); !r) return r;
  placeRetractor(h, s, 1);
  if (auto r = waitFor(h, [&] { return s->snacher2Active; }, 2, "the second retractor"); !r) return r;
  placeRetractor(h, s, 2);
  // Checked at once, so a missed ring is reported as such and not as a timeout on the next scene.
  if (s->snacher2Active) return ::testing::AssertionFailure() << "the second retractor missed its ring";
  // The change of the top scene is not enough: the cross-fade must be over too, or the caller
  // would go on while it still runs.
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
  // The ring's place is read before the pick, so the wait at the end has to bring the ring to its
  // next place before the next call.
  carry(h, Harness::centre(s->trayTool1), tool1Point(s));
  h.step(1.0);  // the next ring
}

void scissorsCut(Harness& h, HeartOperationScene* s) {
  // The scissors are picked up where they lie now, not from the tray; heartOperation has already
  // taken them out of it with a separate press.
  carry(h, Harness::centre(s->scissors), scissorsPoint(s));
  h.step(1.0);
}

void tube(Harness& h, HeartOperationScene* s, int which) {
  take(h, Harness::centre(which == 1 ? s->trayTool3 : s->trayTool4));
  place(h, s->targetRingA->getPosition());  // where the ring stands once the tube is taken
}

::testing::AssertionResult heartOperation(Harness& h) {
  auto* s = h.scene<HeartOperationScene>();
  if (!s) return ::testing::AssertionFailure() << "HeartOperationScene is not running";
  // The four points are played without a check in between; the flag below tells whether the scene
  // is through with the instrument.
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
    // The flag has just been checked for the first tap, so this wait serves the later ones. After
    // the fourth tap nothing waits for it, as the scene is then expected to leave.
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
  // The count is static and may start above zero, so the stitch is judged by its growth and not by
  // a fixed number.
  int before = StichingScene::stitchesDone();
  carry(h, Harness::centre(s->needle), stitchPoint(s));
  // The result is dropped: a stitch that missed only costs the 2 s here and is reported by
  // stitching() when the bandage does not become active.
  h.runUntil([&] { return StichingScene::stitchesDone() > before; }, 2);
}

void bandage(Harness& h, StichingScene* s) {
  h.step(kLook);
  press(h, Harness::centre(s->bandageRoll));
  // Read after the press, so the finger goes to where the target stands once the roll is held.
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
  h.step(kLook);
  // Taken before the tap so that exactly one scene must have gone one frame later, whatever lies
  // beneath.
  size_t depth = h.stack().size();
  h.tap(s->doneButton->getPosition());
  h.frames(1);
  if (h.stack().size() != depth - 1) return ::testing::AssertionFailure() << "the next button did not pop";
  return ::testing::AssertionSuccess();
}

}  // namespace play

// ---------------------------------------------------------------- drawn features

namespace play {

Vec2 drawnPoint(const std::string& name) {
  const std::vector<double>& v = exportedNumbers(name);
  // Numbers after the first two are ignored. With fewer, the failure is recorded but the test goes
  // on with a default point, so a later miss can be a mere consequence of this one.
  if (v.size() < 2) {
    ADD_FAILURE() << "no drawn point " << name << " in " << assetRoot() << "/.geometry";
    return {};
  }
  return {static_cast<float>(v[0]), static_cast<float>(v[1])};
}

// Does for a point in the node's picture what childOffset does for a child node.
Vec2 drawnOffset(Node* node, Vec2 local) { return node->convertToWorldSpace(local) - node->getPosition(); }

namespace {
// Finger moves over an item until `done`, one move a frame, re-aimed each frame (the
// item may wander); at most `moves` moves.
bool workOn(Harness& h, const std::function<Vec2()>& finger, const std::function<bool()>& done, int moves) {
  // The shift of 1 point to either side keeps the finger moving even over an item that stands
  // still. `done` is asked before each move, so `finger` is not called for an item already gone,
  // and once more after the loop to count the last move.
  for (int i = 0; i < moves && !done(); ++i) moveTo(h, finger() + Vec2(i % 2 ? 1.0f : -1.0f, 0));
  return done();
}
// Only addresses are compared, so `s` may be a sprite that the scene has already let go.
bool contains(const std::vector<engine::Sprite*>& items, engine::Sprite* s) {
  return std::find(items.begin(), items.end(), s) != items.end();
}
}  // namespace

// ---------------------------------------------------------------- ear treatment

Vec2 earWaterPoint(EarScene* s, Vec2 target) {
  return fingerFor(target, drawnOffset(s->waterTool, drawnPoint("ear_water_nozzle")));
}
Vec2 earCleanerPoint(EarScene* s, Vec2 target) {
  return fingerFor(target, drawnOffset(s->cleanerTool, drawnPoint("ear_cleaner_cotton")));
}
Vec2 laserPoint(engine::Sprite* laser, engine::Sprite* light, Vec2 target) {
  // The finger holds the laser but the beam's end belongs to the light's picture, so the point
  // goes through the light's transform and is measured from the laser.
  return fingerFor(target, light->convertToWorldSpace(drawnPoint("laser_beam_end")) - laser->getPosition());
}
Vec2 earPickerPoint(EarScene* s, Vec2 target) {
  return fingerFor(target, drawnOffset(s->pickerTool, drawnPoint("ear_picker_jaws")));
}
Vec2 creamPoint(engine::Sprite* cream, Vec2 target) {
  return fingerFor(target, drawnOffset(cream, drawnPoint("cream_nozzle")));
}

::testing::AssertionResult earWater(Harness& h, EarScene* s) {
  if (auto r = waitFor(h, [&] { return s->waterActive; }, 1, "the water step"); !r) return r;
  h.step(kLook);
  press(h, s->waterTool->getPosition());
  // The canal is used as a screen point as it stands, while the nozzle is a point of the tool's
  // picture and has to be converted.
  moveTo(h, earWaterPoint(s, drawnPoint("ear_canal")));
  // Worked out again after the move, so it uses the tool's offset as it is now.
  hold(h, earWaterPoint(s, drawnPoint("ear_canal")));
  lift(h, s->waterTool->getPosition());
  if (s->waterActive) return ::testing::AssertionFailure() << "the spout missed the ear canal";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult earCleaner(Harness& h, EarScene* s) {
  if (auto r = waitFor(h, [&] { return s->cleanerActive; }, 4, "the cleaner step"); !r) return r;
  h.step(kLook);
  press(h, Harness::centre(s->cleanerTool));
  // A copy, because finished patches leave the scene's list while this loop runs.
  std::vector<engine::Sprite*> patches = s->dirtPieces;
  for (engine::Sprite* patch : patches) {
    // Read once while the patch is still listed. The failure message may read the patch as well,
    // since workOn fails only if it has not left the list.
    Vec2 at = patch->getPosition();
    if (!workOn(h, [&] { return earCleanerPoint(s, at); }, [&] { return !contains(s->dirtPieces, patch); }, 60))
      return ::testing::AssertionFailure() << "patch " << patch->getTag() << " is still at opacity "
                                           << patch->getOpacity();
  }
  lift(h, s->cleanerTool->getPosition());
  return ::testing::AssertionSuccess();
}

namespace {
// The laser step of either treatment: the beam's end on each item in turn.
::testing::AssertionResult laserAll(Harness& h, engine::Sprite* laser, engine::Sprite* light,
                                    std::vector<engine::Sprite*>& items, const bool& active) {
  // `active` and `items` are references to the scene's own members, so these checks see its
  // changes; copies would stay at their first values.
  if (auto r = waitFor(h, [&] { return active; }, 3, "the laser step"); !r) return r;
  h.step(kLook);
  press(h, laser->getPosition());
  std::vector<engine::Sprite*> all = items;
  for (engine::Sprite* item : all) {
    Vec2 at = item->getPosition();
    // The beam gets two moves for each item, so an item that does not go almost at once counts as
    // missed.
    if (!workOn(h, [&] { return laserPoint(laser, light, at); }, [&] { return !contains(items, item); }, 2))
      return ::testing::AssertionFailure() << "the beam missed item " << item->getTag();
  }
  lift(h, laser->getPosition());
  return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult earLaser(Harness& h, EarScene* s) {
  return laserAll(h, s->laserTool, s->laserLight, s->pimples, s->laserActive);
}

::testing::AssertionResult earPicker(Harness& h, EarScene* s) {
  if (auto r = waitFor(h, [&] { return s->pickerActive; }, 3, "the picker step"); !r) return r;
  h.step(kLook);
  press(h, Harness::centre(s->pickerTool));
  std::vector<engine::Sprite*> germs = s->germs;
  for (engine::Sprite* germ : germs) {
    // The germ's position is read anew for each move, and only after the check that it is still
    // listed.
    if (!workOn(h, [&] { return earPickerPoint(s, germ->getPosition()); },
                [&] { return !contains(s->germs, germ); }, 3))
      return ::testing::AssertionFailure() << "the jaws missed germ " << germ->getTag();
  }
  lift(h, s->pickerTool->getPosition());
  return ::testing::AssertionSuccess();
}

namespace {
// The cream step of either treatment: each spot in turn, waiting for the re-arm between.
::testing::AssertionResult creamAll(Harness& h, engine::Sprite* tube, std::vector<engine::Sprite*>& spots,
                                    const bool& active) {
  if (auto r = waitFor(h, [&] { return active; }, 3, "the cream step"); !r) return r;
  h.step(kLook);
  press(h, Harness::centre(tube));
  std::vector<engine::Sprite*> all = spots;
  for (engine::Sprite* spot : all) {
    // A spot may have left the list during the work on an earlier one; there is nothing to aim at
    // then.
    if (!contains(spots, spot)) continue;
    // The finger stays down between spots, so the tube is not taken again; only the flag has to
    // come back.
    if (auto r = waitFor(h, [&] { return active; }, 1, "the cream to re-arm"); !r) return r;
    Vec2 at = spot->getPosition();
    if (!workOn(h, [&] { return creamPoint(tube, at); }, [&] { return !contains(spots, spot); }, 2))
      return ::testing::AssertionFailure() << "the nozzle missed spot " << spot->getTag();
  }
  lift(h, tube->getPosition());
  return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult earCream(Harness& h, EarScene* s) {
  return creamAll(h, s->creamTool, s->sorePieces, s->creamActive);
}

::testing::AssertionResult earTreatment(Harness& h) {
  auto* s = h.scene<EarScene>();
  if (!s) return ::testing::AssertionFailure() << "EarScene is not running";
  // The steps share one signature, so they can run from a list, in the order in which the scene
  // arms them.
  for (auto step : {&earWater, &earCleaner, &earLaser, &earPicker, &earCream})
    if (auto r = step(h, s); !r) return r;
  if (auto r = waitFor(h, [&] { return s->doneButton->isVisible(); }, 2, "the next button"); !r) return r;
  h.step(kLook);
  size_t depth = h.stack().size();
  h.tap(s->doneButton->getPosition());
  h.frames(1);
  if (h.stack().size() != depth - 1) return ::testing::AssertionFailure() << "the next button did not pop";
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------- lung treatment

Vec2 pumpPoint(LungScene* s, Vec2 target) {
  return fingerFor(target, drawnOffset(s->pumpTool, drawnPoint("pump_nozzle")));
}

::testing::AssertionResult lungSuction(Harness& h, LungScene* s) {
  // Checked without a wait, unlike the ear steps: the pump has to be active when this is called.
  if (!s->pumpActive) return ::testing::AssertionFailure() << "the suction step is over";
  h.step(kLook);
  press(h, s->pumpTool->getPosition());
  // The end is told by the flag and not by a list, and the patch's position is read for each move,
  // up to 300 of them.
  if (!workOn(h, [&] { return pumpPoint(s, s->dirtPatch->getPosition()); }, [&] { return !s->pumpActive; }, 300))
    return ::testing::AssertionFailure() << "the dirt is still at opacity " << s->dirtPatch->getOpacity();
  lift(h, s->pumpTool->getPosition());
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult lungLaser(Harness& h, LungScene* s) {
  return laserAll(h, s->laserTool, s->laserLight, s->bumps, s->laserActive);
}

::testing::AssertionResult lungCream(Harness& h, LungScene* s) {
  return creamAll(h, s->creamTool, s->backBumps, s->creamActive);
}

::testing::AssertionResult lungTreatment(Harness& h) {
  auto* s = h.scene<LungScene>();
  if (!s) return ::testing::AssertionFailure() << "LungScene is not running";
  for (auto step : {&lungSuction, &lungLaser, &lungCream})
    if (auto r = step(h, s); !r) return r;
  if (auto r = waitFor(h, [&] { return s->doneButton->isVisible(); }, 3, "the next button"); !r) return r;
  h.step(kLook);
  h.tap(s->doneButton->getPosition());
  // This scene is replaced and not popped, so the next scene's name is checked instead of the
  // stack's depth.
  return waitFor(
      h, [&] { return h.top() == "StichingScene" && !engine::Director::instance().isInTransition(); }, 2,
      "the stitching");
}

}  // namespace play
