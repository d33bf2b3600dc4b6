#pragma once
// Plays the surgical treatment scenes (incision, heart operation, stitching) through by
// real input on the harness: taps on the tray, drags onto the targets, and the waits in
// between. The steps are exposed so tests can stop half-way or go wrong on purpose.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"

class BodyCutScene;
class EarScene;
class HeartOperationScene;
class LungScene;
class StichingScene;

namespace play {

// Starts a scene as the dialogue does: an empty scene stands for the dialogue below and
// the scene made by `factory` is pushed over it. One frame runs. (The factory runs only
// after the stand-in's frame, so that frame's release pool cannot take the new scene.)
void pushOverDialogue(Harness& h, engine::Scene* (*factory)());

// Picks the case on the map (2 heart, 3 ear, 4 lungs), as the dialogue found it.
void selectCase(int part);

// A treatment scene pushed over a stand-in for the dialogue for one case: the harness `h`
// and the scene `s` every treatment test starts from.
template <class S>
struct Pushed {
  Harness h;
  S* s = nullptr;
  explicit Pushed(int part) {
    selectCase(part);
    pushOverDialogue(h, &S::scene);
    s = h.scene<S>();
  }
};

// Both coordinates within `tolerance` points.
void expectNear(engine::Vec2 got, engine::Vec2 want, float tolerance = 0.01f);

// A first finger down on `p`, a second beside it, then both lifted, and a frame.
void twoFingersDownAndUp(Harness& h, engine::Vec2 p);

// Times an effect file was played (once or looping).
int plays(RecordingAudio& audio, const std::string& file);

// The finger point that puts a probe on `target` when the probe lies `probeOffset` from
// the tool held at the finger; kept on the screen.
engine::Vec2 fingerFor(engine::Vec2 target, engine::Vec2 probeOffset);

// Runs frames until `done` holds; a failure names what was awaited.
::testing::AssertionResult waitFor(Harness& h, const std::function<bool()>& done, double maxSeconds,
                                   const char* what);

// ---- incision
// Finger under the swab for one rubbing move: the rubbing spot over the swabbed area's centre,
// shifted by `wiggle` points to the side.
engine::Vec2 rubPoint(BodyCutScene* s, float wiggle = 0);
// Where the finger goes so the drawn blade (the generator's feature) lies on the moving
// cut target.
engine::Vec2 cutPoint(BodyCutScene* s);
// Takes the cotton from the tray and rubs `moves` moves over the spot, finger kept down.
void takeCottonAndRub(Harness& h, BodyCutScene* s, int moves);
// Takes the cutter and draws `moves` moves along the moving target, finger kept down.
void takeCutterAndCut(Harness& h, BodyCutScene* s, int moves);
// Takes a retractor (1 or 2) and drags it to the ring; finger lifted.
void placeRetractor(Harness& h, BodyCutScene* s, int which);
// From set-up to the replacement by the organ scene (cross-fade included).
::testing::AssertionResult bodyCut(Harness& h);

// ---- heart operation
// Finger for the first instrument and for the scissors on the current ring.
engine::Vec2 tool1Point(HeartOperationScene* s);
engine::Vec2 scissorsPoint(HeartOperationScene* s);
// One point of the first instrument: pick, drag onto the ring, lift; waits for the next ring.
void firstInstrumentPoint(Harness& h, HeartOperationScene* s);
void scissorsCut(Harness& h, HeartOperationScene* s);
void tube(Harness& h, HeartOperationScene* s, int which);
// From set-up to the replacement by the stitching (cross-fade included).
::testing::AssertionResult heartOperation(Harness& h);

// ---- stitching
// Finger that puts the drawn needle point (the generator's feature) on the target.
engine::Vec2 stitchPoint(StichingScene* s);
// One stitch: needle picked where it lies, dragged onto the target, lifted; waits for the count.
void stitch(Harness& h, StichingScene* s);
void bandage(Harness& h, StichingScene* s);
// From set-up to the pop by the next button.
::testing::AssertionResult stitching(Harness& h);

// ---- drawn features
// A point the picture generator exported with the pictures (build/assets/.geometry),
// such as a nozzle in its picture's own points (origin bottom-left).
engine::Vec2 drawnPoint(const std::string& name);
// Where the point `local` of `node`'s picture lies on the screen, from the node's position.
engine::Vec2 drawnOffset(engine::Node* node, engine::Vec2 local);

// ---- ear treatment
// Fingers that put a tool's drawn working point on `target`: the water bottle's spout, the
// cleaner's cotton, the laser's beam end, the picker's jaws, the cream tube's nozzle.
engine::Vec2 earWaterPoint(EarScene* s, engine::Vec2 target);
engine::Vec2 earCleanerPoint(EarScene* s, engine::Vec2 target);
engine::Vec2 laserPoint(engine::Sprite* laser, engine::Sprite* light, engine::Vec2 target);
engine::Vec2 earPickerPoint(EarScene* s, engine::Vec2 target);
engine::Vec2 creamPoint(engine::Sprite* cream, engine::Vec2 target);
// Each step from its start: the tool taken where the finger holds it, worked over every
// item, and lifted (finger up) at the end. Each waits for its step first.
::testing::AssertionResult earWater(Harness& h, EarScene* s);
::testing::AssertionResult earCleaner(Harness& h, EarScene* s);
::testing::AssertionResult earLaser(Harness& h, EarScene* s);
::testing::AssertionResult earPicker(Harness& h, EarScene* s);
::testing::AssertionResult earCream(Harness& h, EarScene* s);
// From set-up to the pop by the next button.
::testing::AssertionResult earTreatment(Harness& h);

// ---- lung treatment
// The finger that puts the pump's drawn nozzle on `target`.
engine::Vec2 pumpPoint(LungScene* s, engine::Vec2 target);
::testing::AssertionResult lungSuction(Harness& h, LungScene* s);
::testing::AssertionResult lungLaser(Harness& h, LungScene* s);
::testing::AssertionResult lungCream(Harness& h, LungScene* s);
// From set-up to the replacement by the stitching (cross-fade included).
::testing::AssertionResult lungTreatment(Harness& h);

}  // namespace play
