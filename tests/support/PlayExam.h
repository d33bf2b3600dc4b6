#pragma once
// Plays the heart patient's examination through the harness with real touches aimed
// from the nodes' geometry: each step waits for its own opening, then the finger takes
// the instrument and brings its tip over the target. Usable by whole-case tests: push
// (or reach) CheckupScene, then call playChestExam.
#include "engine/Node.h"
#include "tests/support/Harness.h"

class CheckupScene;

namespace play {

// The point where a finger holding `tool` (placed at the finger) brings `tip` (the tool
// itself or one of its children) onto the position of `target`.
engine::Vec2 fingerFor(engine::Node* tool, engine::Node* tip, engine::Node* target);
// A node's position in design points.
engine::Vec2 worldPosition(engine::Node* node);

// One step each; every call waits (up to `kWait` seconds of game time) until its step
// opens, plays it and returns whether the step completed.
struct ChestExam {
  static constexpr double kWait = 15;
  Harness& h;
  CheckupScene* exam;

  explicit ChestExam(Harness& harness);
  bool cuff();
  bool pump();
  bool stethoscope();
  bool ecg();
  bool drip();
  bool mask();
  // Drags the machine until the finding shows; the finger is lifted at the end.
  bool xray();
  // Taps the finishing button once it is armed.
  bool finish();
  // Every step in order, then waits for the pop; false (with a failure naming the step)
  // when a step did not complete.
  bool playThrough();

  // Down on `from`, moves to `to` over `frames` frames (one per frame), then up.
  void dragFrom(engine::Vec2 from, engine::Vec2 to, int frames = 12);
  // Down on `from`; when that took `tool`, moves the finger until `tip` lies on `target`
  // and lifts it there. False when the touch took nothing.
  bool bring(engine::Vec2 from, engine::Node* tool, engine::Node* tip, engine::Node* target);
};

// Pushes the chest examination over the running scene, as the dialogue does, and
// returns it once it runs.
CheckupScene* pushChestExam(Harness& h);

// Plays the examination on top of the stack through to its pop.
bool playChestExam(Harness& h);

}  // namespace play
