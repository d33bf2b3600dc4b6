#pragma once
// Plays the examinations through the harness with real touches aimed from the nodes'
// geometry and from the numbers the pictures were drawn to: each step waits for its own
// opening, then the finger takes the instrument and brings its tested point over the
// target. Usable by whole-case tests: push (or reach) the examination, then call
// playChestExam or playEarExam.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "tests/support/Harness.h"

class CheckupScene;
class EarCheckupScene;
class ExamFrame;

namespace play {

// The point where a finger holding `tool` (placed at the finger) brings `tip` (the tool
// itself or one of its children) onto the position of `target`.
engine::Vec2 fingerFor(engine::Node* tool, engine::Node* tip, engine::Node* target);
// A node's position in design points.
engine::Vec2 worldPosition(engine::Node* node);

// The numbers a picture was drawn to, by name, from the generated .geometry file; empty
// (and a test failure) when the name is missing.
const std::vector<double>& drawnNumbers(const std::string& name);
// Where the drawn point `name` (given from the picture's centre, y up) of `tool` lies on
// the screen now, with the tool's scale and rotation.
engine::Vec2 drawnPoint(engine::Node* tool, const std::string& name);
// The finger point that puts the drawn point `name` of `tool`, held at the finger, on `target`.
engine::Vec2 fingerForDrawn(engine::Node* tool, const std::string& name, engine::Vec2 target);

// The steps the examinations share. Every call waits (up to `kWait` seconds of game
// time) until its step opens, plays it and returns whether the step completed.
struct ExamPlayer {
  static constexpr double kWait = 15;
  Harness& h;
  ExamFrame* frame;

  ExamPlayer(Harness& harness, ExamFrame* exam) : h(harness), frame(exam) {}
  // Ear and lung: the thermometer's tip to the ring.
  bool thermometer();
  // Chest and lung: through the tray pictures.
  bool stethoscope();
  bool ecg();
  bool drip();
  bool mask();
  // Drags the machine until the finding shows; the finger is lifted at the end.
  bool xray();
  // Taps the finishing button once it is armed.
  bool finish();

  // Down on `from`, moves to `to` over `frames` frames (one per frame), then up.
  void dragFrom(engine::Vec2 from, engine::Vec2 to, int frames = 12);
  // Down on `from`; when that took `tool`, moves the finger until `tip` lies on `target`
  // and lifts it there. False when the touch took nothing.
  bool bring(engine::Vec2 from, engine::Node* tool, engine::Node* tip, engine::Node* target);
  // The same with the tool's drawn point `name` in place of a tip child.
  bool bringDrawn(engine::Vec2 from, engine::Node* tool, const std::string& name, engine::Node* target);
};

struct ChestExam : ExamPlayer {
  CheckupScene* exam;

  explicit ChestExam(Harness& harness);
  bool cuff();
  bool pump();
  // Every step in order, then waits for the pop; false (with a failure naming the step)
  // when a step did not complete.
  bool playThrough();
};

struct EarExam : ExamPlayer {
  EarCheckupScene* exam;

  explicit EarExam(Harness& harness);
  // The light's beam to the ring on the ear.
  bool light();
  // The dropper's nozzle to the ring on the ear.
  bool dropper();
  bool playThrough();
};


// Push an examination over the running scene, as the dialogue does (with the case's
// `SelectionScene::selectedPart`), and return it once it runs.
CheckupScene* pushChestExam(Harness& h);
EarCheckupScene* pushEarExam(Harness& h);

// Play the examination on top of the stack through to its pop.
bool playChestExam(Harness& h);
bool playEarExam(Harness& h);

}  // namespace play
