#pragma once
// Plays the examinations through the harness with real touches aimed from the nodes'
// geometry and from the numbers the pictures were drawn to: each step waits for its own
// opening, then the finger takes the instrument and brings its tested point over the
// target. Usable by whole-case tests: push (or reach) the examination, then call
// playChestExam, playEarExam or playLungExam.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "tests/support/Harness.h"

class CheckupScene;
class EarCheckupScene;
class ExamFrame;
class LungCheckupScene;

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

// The design point (a w, b h) of the 640 x 960 screen.
inline engine::Vec2 frac(double a, double b) { return {static_cast<float>(a * 640), static_cast<float>(b * 960)}; }
float distance(engine::Vec2 a, engine::Vec2 b);

// A child looks before reaching: a step's first touch comes a moment after the step
// opened, so input recorded this way still meets a step that opens a few frames late.
inline constexpr double kLook = 0.4;
// A child holds a tool still on its target for a moment before lifting the finger.
inline constexpr int kHold = 8;
// `frames` moves at `at`, one a frame (a finger held still).
void hold(Harness& h, engine::Vec2 at, int frames = kHold);

// Index of the first recorded audio call containing `text` at or after `from`, or -1.
int callIndex(const RecordingAudio& audio, const std::string& text, int from = 0);
// How many looping effects still play whose file name contains `file`.
int playingCount(const RecordingAudio& audio, const std::string& file);

// The steps the examinations share. Every call waits (up to `kWait` seconds of game
// time) until its step opens, plays it and returns whether the step completed.
struct ExamPlayer {
  static constexpr double kWait = 15;
  Harness& h;
  ExamFrame* frame;

  ExamPlayer(Harness& harness, ExamFrame* exam) : h(harness), frame(exam) {}
  // Waits until the step whose flag is `step` opens; false when it did not within kWait.
  bool opens(const bool& step);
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
  // Take `tool` by a touch at `from` and, in one move, put its `tip` child (or its drawn
  // point `name`) on the ring, so that it lands in that frame; the finger is lifted in
  // the next. True when it landed.
  bool landNow(engine::Vec2 from, engine::Node* tool, engine::Node* tip);
  bool landNowDrawn(engine::Vec2 from, engine::Node* tool, const std::string& name);
};

struct ChestExam : ExamPlayer {
  CheckupScene* exam;

  explicit ChestExam(Harness& harness);
  bool cuff();
  bool pump();
  // Every step in order, then waits for the pop; false (with a failure naming the step)
  // when a step did not complete.
  // Plays the steps [from, to) of this order: cuff, pump, stethoscope, ecg, drip, mask, xray, finish (8 steps). False at the first
  // that did not complete, with a failure naming it when `report`.
  static constexpr int kSteps = 8;
  bool play(int from, int to, bool report = true);
  bool playThrough();
};

struct EarExam : ExamPlayer {
  EarCheckupScene* exam;

  explicit EarExam(Harness& harness);
  // The light's beam to the ring on the ear.
  bool light();
  // The dropper's nozzle to the ring on the ear.
  bool dropper();
  // Plays the steps [from, to) of this order: thermometer, light, dropper, drip, mask, xray, finish (7 steps). False at the first
  // that did not complete, with a failure naming it when `report`.
  static constexpr int kSteps = 7;
  bool play(int from, int to, bool report = true);
  bool playThrough();
};

struct LungExam : ExamPlayer {
  LungCheckupScene* exam;

  explicit LungExam(Harness& harness);
  // The syringe's needle to the ring on the arm.
  bool injection();
  // Plays the steps [from, to) of this order: thermometer, stethoscope, ecg, injection, mask, xray, finish (7 steps). False at the first
  // that did not complete, with a failure naming it when `report`.
  static constexpr int kSteps = 7;
  bool play(int from, int to, bool report = true);
  bool playThrough();
};

// Push an examination over the running scene, as the dialogue does (with the case's
// `SelectionScene::selectedPart`), and return it once it runs.
CheckupScene* pushChestExam(Harness& h);
EarCheckupScene* pushEarExam(Harness& h);
LungCheckupScene* pushLungExam(Harness& h);

// An examination pushed over the title as the dialogue pushes it, with its player.
template <class Scene, class Player, Scene* (*Push)(Harness&)>
struct PushedExam {
  Harness h;
  Scene* exam = nullptr;
  Player e;
  PushedExam() : exam(Push(h)), e(h) {}
};

// Play the examination on top of the stack through to its pop.
bool playChestExam(Harness& h);
bool playEarExam(Harness& h);
bool playLungExam(Harness& h);

}  // namespace play
