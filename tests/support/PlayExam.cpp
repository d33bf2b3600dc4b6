#include "tests/support/PlayExam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <type_traits>
#include <utility>

#include "scenes/CheckupScene.h"
#include "scenes/EarCheckupScene.h"
#include "scenes/LungCheckupScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "shared/TouchArea.h"
#include "tests/support/Features.h"

using engine::Node;
using engine::Vec2;

namespace play {

Vec2 worldPosition(Node* node) {
  Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Vec2 fingerFor(Node* tool, Node* tip, Node* target) {
  // The tool sits at the finger, so the tip keeps its offset from the tool's position.
  Vec2 offset = tip == tool ? Vec2() : worldPosition(tip) - worldPosition(tool);
  return worldPosition(target) - offset;
}

const std::vector<double>& drawnNumbers(const std::string& name) { return exportedNumbers(name); }

Vec2 drawnPoint(Node* tool, const std::string& name) {
  const std::vector<double>& n = drawnNumbers(name);
  engine::Size s = tool->getContentSize();
  Vec2 local(s.width / 2, s.height / 2);
  if (n.size() >= 2) local = local + Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
  return tool->convertToWorldSpace(local);
}

Vec2 fingerForDrawn(Node* tool, const std::string& name, Vec2 target) {
  return target - (drawnPoint(tool, name) - worldPosition(tool));
}

void hold(Harness& h, Vec2 at, int frames) {
  for (int i = 0; i < frames; ++i) {
    h.move(at);
    h.frames(1);
  }
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

int callIndex(const RecordingAudio& audio, const std::string& text, int from) {
  for (int i = from; i < static_cast<int>(audio.calls.size()); ++i)
    if (audio.calls[i].find(text) != std::string::npos) return i;
  return -1;
}

int playingCount(const RecordingAudio& audio, const std::string& file) {
  int n = 0;
  for (const std::string& f : audio.playingEffects()) n += f.find(file) != std::string::npos;
  return n;
}

// ---------------------------------------------------------------- shared steps

bool ExamPlayer::opens(const bool& step) { return h.runUntil([&] { return step; }, kWait); }

void ExamPlayer::dragFrom(Vec2 from, Vec2 to, int frames) {
  h.down(from);
  h.frames(1);
  for (int i = 1; i <= frames; ++i) {
    h.move(from + (to - from) * (static_cast<float>(i) / frames));
    h.frames(1);
  }
  h.up(to);
  h.frames(1);
}

namespace {

// Down on `from`; when that took `tool`, `moves` moves (one a frame) to where `finger()`
// says once it is taken, `holdFrames` more there, then up.
template <class Finger>
bool takeAndBring(Harness& h, Vec2 from, Node* tool, Finger finger, int moves = 12, int holdFrames = 0) {
  h.down(from);
  h.frames(1);
  if (tool->getTag() != 1) {
    h.up(from);
    h.frames(1);
    return false;
  }
  Vec2 to = finger();
  for (int i = 1; i <= moves; ++i) {
    h.move(from + (to - from) * (static_cast<float>(i) / moves));
    h.frames(1);
  }
  hold(h, to, holdFrames);
  h.up(to);
  h.frames(1);
  return true;
}

}  // namespace

bool ExamPlayer::bring(Vec2 from, Node* tool, Node* tip, Node* target) {
  h.step(kLook);
  return takeAndBring(h, from, tool, [&] { return fingerFor(tool, tip, target); }, 12, kHold);
}

bool ExamPlayer::bringDrawn(Vec2 from, Node* tool, const std::string& name, Node* target) {
  // Measured once taken: the grab may change the tool's scale.
  h.step(kLook);
  return takeAndBring(h, from, tool, [&] { return fingerForDrawn(tool, name, worldPosition(target)); }, 12, kHold);
}

bool ExamPlayer::landNow(Vec2 from, Node* tool, Node* tip) {
  ExamFrame* x = frame;
  return takeAndBring(h, from, tool, [&] { return fingerFor(tool, tip, x->targetRingA); }, 1) &&
         !x->targetRingA->isVisible();
}

bool ExamPlayer::landNowDrawn(Vec2 from, Node* tool, const std::string& name) {
  ExamFrame* x = frame;
  return takeAndBring(h, from, tool, [&] { return fingerForDrawn(tool, name, worldPosition(x->targetRingA)); }, 1) &&
         !x->targetRingA->isVisible();
}

bool ExamPlayer::thermometer() {
  ExamFrame* x = frame;
  if (!x || !opens(x->thermoStep)) return false;
  return bringDrawn(Harness::centre(x->thermometer), x->thermometer, "thermometer_tip", x->targetRingA) &&
         !x->thermoStep;
}

namespace {

using FrameSprite = engine::Sprite* ExamFrame::*;

// A tray step: waits for `step` to open, takes the instrument by its tray picture `tray`
// and brings its `tip` onto the ring. The tray pick shows the instrument under the finger
// that touched the picture, and the same touch takes it. True when that closed the step.
bool trayStep(ExamPlayer& p, bool ExamFrame::*step, FrameSprite tray, FrameSprite tool, FrameSprite tip) {
  ExamFrame* x = p.frame;
  if (!x || !p.opens(x->*step)) return false;
  return p.bring(Harness::centre(x->*tray), x->*tool, x->*tip, x->targetRingA) && !(x->*step);
}

}  // namespace

bool ExamPlayer::stethoscope() {
  return trayStep(*this, &ExamFrame::stethoStep, &ExamFrame::trayTool2, &ExamFrame::stethoscope, &ExamFrame::stethoTip);
}

bool ExamPlayer::ecg() {
  return trayStep(*this, &ExamFrame::ecgStep, &ExamFrame::trayTool3, &ExamFrame::ecgLeads, &ExamFrame::ecgLeadsTip);
}

// The drip is its own tray picture, taken and brought whole.
bool ExamPlayer::drip() {
  return trayStep(*this, &ExamFrame::dripStep, &ExamFrame::trayTool4, &ExamFrame::trayTool4, &ExamFrame::trayTool4);
}

bool ExamPlayer::mask() {
  return trayStep(*this, &ExamFrame::maskStep, &ExamFrame::trayTool5, &ExamFrame::oxygenMask, &ExamFrame::maskTip);
}

bool ExamPlayer::xray() {
  ExamFrame* x = frame;
  if (!x || !opens(x->xrayStep)) return false;
  // The machine slides down for 1 s once the step opens.
  h.step(1.1);
  // The finger takes the machine by the middle of the part that shows on the screen.
  engine::Rect box = touch::drawnBox(x->xrayMachine);
  float left = std::max(box.minX(), 0.0f), right = std::min(box.maxX(), 640.0f);
  float bottom = std::max(box.minY(), 0.0f), top = std::min(box.maxY(), 960.0f);
  Vec2 from((left + right) / 2, (bottom + top) / 2);
  h.down(from);
  h.frames(1);
  h.move(from);  // the first move brings up the scope layer and its marker
  h.frames(1);
  if (!SniperScene::_wound1) {
    h.up(from);
    return false;
  }
  // Straight to the probe on the finding, held there: the finding shows in the same frame
  // however far the finger lands from it, and so the finishing button opens at the same
  // moment of every replay.
  Vec2 to = fingerFor(x->xrayMachine, x->xrayProbe, SniperScene::_wound1);
  hold(h, to, 20);
  h.up(to);
  h.frames(1);
  return !x->xrayStep;
}

bool ExamPlayer::finish() {
  ExamFrame* x = frame;
  if (!x || !opens(x->finishEnabled)) return false;
  // The hand points at the part of the button that reaches into the screen.
  h.tap(worldPosition(x->hintHand));
  return !x->finishEnabled;
}

namespace {

template <class Player>
using Steps = std::vector<std::pair<const char*, bool (Player::*)()>>;

// Plays steps [from, to) of `steps`; a step that does not complete ends it.
template <class Player>
bool playRange(Player& p, const char* exam, const Steps<Player>& steps, int from, int to, bool report) {
  if (!p.exam) {
    if (report) ADD_FAILURE() << "the running scene is not the " << exam;
    return false;
  }
  for (int i = from; i < to && i < static_cast<int>(steps.size()); ++i) {
    if (!(p.*steps[i].second)()) {
      if (report) ADD_FAILURE() << exam << ": the " << steps[i].first << " step did not complete";
      return false;
    }
  }
  return true;
}

// Every step, then the pop 2 s after the finishing tap.
template <class Player>
bool playAll(Player& p, const char* exam) {
  if (!p.play(0, Player::kSteps)) return false;
  using Scene = std::remove_pointer_t<decltype(p.exam)>;
  if (p.h.runUntil([&] { return p.h.template scene<Scene>() == nullptr; }, 3)) return true;
  ADD_FAILURE() << exam << ": no pop after the finishing button";
  return false;
}

}  // namespace

// ---------------------------------------------------------------- chest

ChestExam::ChestExam(Harness& harness) : ExamPlayer(harness, harness.scene<CheckupScene>()),
                                         exam(harness.scene<CheckupScene>()) {}

bool ChestExam::cuff() {
  if (!exam || !opens(exam->cuffStep)) return false;
  // The tray pick shows the cuff under the same finger, which takes it; the first move
  // puts it on the arm.
  h.step(kLook);
  Vec2 tray = Harness::centre(exam->trayTool1);
  dragFrom(tray, tray + Vec2(40, 40), 2);
  return exam->pumpStep;
}

bool ChestExam::pump() {
  if (!exam || !exam->pumpStep) return false;
  // The child presses where the hint hand's drawn fingertip points.
  h.step(kLook);
  h.tap(featureWorld(exam->hintHand, "fingertip"));
  return !exam->pumpStep && exam->bpBulb->getNumberOfRunningActions() > 0;
}

bool ChestExam::play(int from, int to, bool report) {
  static const Steps<ChestExam> steps = {
      {"cuff", &ChestExam::cuff}, {"pump", &ChestExam::pump}, {"stethoscope", &ChestExam::stethoscope},
      {"ecg", &ChestExam::ecg},   {"drip", &ChestExam::drip}, {"mask", &ChestExam::mask},
      {"xray", &ChestExam::xray}, {"finish", &ChestExam::finish}};
  return playRange(*this, "chest examination", steps, from, to, report);
}

bool ChestExam::playThrough() { return playAll(*this, "chest examination"); }

// ---------------------------------------------------------------- ear

EarExam::EarExam(Harness& harness) : ExamPlayer(harness, harness.scene<EarCheckupScene>()),
                                     exam(harness.scene<EarCheckupScene>()) {}

bool EarExam::light() {
  if (!exam || !opens(exam->lightStep)) return false;
  return bringDrawn(Harness::centre(exam->earLight), exam->earLight, "ear_light_beam", exam->targetRingA) &&
         !exam->lightStep;
}

bool EarExam::dropper() {
  if (!exam || !opens(exam->dropperStep)) return false;
  return bringDrawn(Harness::centre(exam->dropper), exam->dropper, "dropper_nozzle", exam->targetRingA) &&
         !exam->dropperStep;
}

bool EarExam::play(int from, int to, bool report) {
  static const Steps<EarExam> steps = {
      {"thermometer", &EarExam::thermometer}, {"light", &EarExam::light}, {"dropper", &EarExam::dropper},
      {"drip", &EarExam::drip},               {"mask", &EarExam::mask},   {"xray", &EarExam::xray},
      {"finish", &EarExam::finish}};
  return playRange(*this, "ear examination", steps, from, to, report);
}

bool EarExam::playThrough() { return playAll(*this, "ear examination"); }

// ---------------------------------------------------------------- lung

LungExam::LungExam(Harness& harness) : ExamPlayer(harness, harness.scene<LungCheckupScene>()),
                                       exam(harness.scene<LungCheckupScene>()) {}

bool LungExam::injection() {
  if (!exam || !opens(exam->injectionStep)) return false;
  return bringDrawn(Harness::centre(exam->syringe), exam->syringe, "syringe_needle", exam->targetRingA) &&
         !exam->injectionStep;
}

bool LungExam::play(int from, int to, bool report) {
  static const Steps<LungExam> steps = {
      {"thermometer", &LungExam::thermometer}, {"stethoscope", &LungExam::stethoscope},
      {"ecg", &LungExam::ecg},                 {"injection", &LungExam::injection},
      {"mask", &LungExam::mask},               {"xray", &LungExam::xray},
      {"finish", &LungExam::finish}};
  return playRange(*this, "lung examination", steps, from, to, report);
}

bool LungExam::playThrough() { return playAll(*this, "lung examination"); }

// ---------------------------------------------------------------- push and play

namespace {

template <class T>
T* pushExam(Harness& h, int part) {
  SelectionStatics::selectedPart = part;
  engine::Director::instance().pushScene(T::scene());
  h.frames(1);
  return h.scene<T>();
}

}  // namespace

CheckupScene* pushChestExam(Harness& h) { return pushExam<CheckupScene>(h, 2); }
EarCheckupScene* pushEarExam(Harness& h) { return pushExam<EarCheckupScene>(h, 3); }
LungCheckupScene* pushLungExam(Harness& h) { return pushExam<LungCheckupScene>(h, 4); }

bool playChestExam(Harness& h) {
  ChestExam e(h);
  return e.playThrough();
}

bool playEarExam(Harness& h) {
  EarExam e(h);
  return e.playThrough();
}

bool playLungExam(Harness& h) {
  LungExam e(h);
  return e.playThrough();
}

}  // namespace play
