#include "tests/support/PlayExam.h"

#include <gtest/gtest.h>

#include "scenes/CheckupScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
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

ChestExam::ChestExam(Harness& harness) : h(harness), exam(harness.scene<CheckupScene>()) {}

void ChestExam::dragFrom(Vec2 from, Vec2 to, int frames) {
  h.down(from);
  h.frames(1);
  for (int i = 1; i <= frames; ++i) {
    h.move(from + (to - from) * (static_cast<float>(i) / frames));
    h.frames(1);
  }
  h.up(to);
  h.frames(1);
}

bool ChestExam::cuff() {
  if (!exam || !h.runUntil([&] { return exam->cuffStep; }, kWait)) return false;
  // The tray pick shows the cuff under the same finger, which takes it; the first move
  // puts it on the arm.
  Vec2 tray = Harness::centre(exam->trayTool1);
  dragFrom(tray, tray + Vec2(40, 40), 2);
  return exam->pumpStep;
}

bool ChestExam::pump() {
  if (!exam || !exam->pumpStep) return false;
  // The child presses where the hint hand's drawn fingertip points.
  h.tap(featureWorld(exam->hintHand, "fingertip"));
  return !exam->pumpStep && exam->bpBulb->getNumberOfRunningActions() > 0;
}

bool ChestExam::bring(Vec2 from, Node* tool, Node* tip, Node* target) {
  h.down(from);
  h.frames(1);
  if (tool->getTag() != 1) {
    h.up(from);
    h.frames(1);
    return false;
  }
  Vec2 to = fingerFor(tool, tip, target);
  for (int i = 1; i <= 12; ++i) {
    h.move(from + (to - from) * (i / 12.0f));
    h.frames(1);
  }
  h.up(to);
  h.frames(1);
  return true;
}

// The tray pick shows each instrument under the finger that touched its tray picture,
// and the same touch takes it.
bool ChestExam::stethoscope() {
  if (!exam || !h.runUntil([&] { return exam->stethoStep; }, kWait)) return false;
  return bring(Harness::centre(exam->trayTool2), exam->stethoscope, exam->stethoTip, exam->targetRingA) &&
         !exam->stethoStep;
}

bool ChestExam::ecg() {
  if (!exam || !h.runUntil([&] { return exam->ecgStep; }, kWait)) return false;
  return bring(Harness::centre(exam->trayTool3), exam->ecgLeads, exam->ecgLeadsTip, exam->targetRingA) &&
         !exam->ecgStep;
}

bool ChestExam::drip() {
  if (!exam || !h.runUntil([&] { return exam->dripStep; }, kWait)) return false;
  return bring(Harness::centre(exam->trayTool4), exam->trayTool4, exam->trayTool4, exam->targetRingA) &&
         !exam->dripStep;
}

bool ChestExam::mask() {
  if (!exam || !h.runUntil([&] { return exam->maskStep; }, kWait)) return false;
  return bring(Harness::centre(exam->trayTool5), exam->oxygenMask, exam->maskTip, exam->targetRingA) &&
         !exam->maskStep;
}

bool ChestExam::xray() {
  if (!exam || !h.runUntil([&] { return exam->xrayStep; }, kWait)) return false;
  // The machine slides down for 1 s once the step opens.
  h.step(1.1);
  Vec2 from = Harness::centre(exam->xrayMachine);
  h.down(from);
  h.frames(1);
  h.move(from);  // the first move brings up the scope layer and its marker
  h.frames(1);
  if (!SniperScene::_wound1) {
    h.up(from);
    return false;
  }
  Vec2 to = fingerFor(exam->xrayMachine, exam->xrayProbe, SniperScene::_wound1);
  for (int i = 1; i <= 20 && exam->xrayStep; ++i) {
    h.move(from + (to - from) * (i / 20.0f));
    h.frames(1);
  }
  h.up(exam->xrayMachine->getPosition());
  h.frames(1);
  return !exam->xrayStep;
}

bool ChestExam::finish() {
  if (!exam || !h.runUntil([&] { return exam->finishEnabled; }, kWait)) return false;
  // The hand points at the part of the button that reaches into the screen.
  h.tap(worldPosition(exam->hintHand));
  return !exam->finishEnabled;
}

bool ChestExam::playThrough() {
  if (!exam) {
    ADD_FAILURE() << "the running scene is not the chest examination";
    return false;
  }
  auto done = [](bool ok, const char* step) {
    if (!ok) ADD_FAILURE() << "chest examination: the " << step << " step did not complete";
    return ok;
  };
  if (!(done(cuff(), "cuff") && done(pump(), "pump") && done(stethoscope(), "stethoscope") &&
        done(ecg(), "ecg") && done(drip(), "drip") && done(mask(), "mask") && done(xray(), "xray") &&
        done(finish(), "finish")))
    return false;
  // The scene pops 2 s after the tap.
  if (!h.runUntil([&] { return h.scene<CheckupScene>() == nullptr; }, 3)) {
    ADD_FAILURE() << "chest examination: no pop after the finishing button";
    return false;
  }
  return true;
}

CheckupScene* pushChestExam(Harness& h) {
  SelectionStatics::selectedPart = 2;
  engine::Director::instance().pushScene(CheckupScene::scene());
  h.frames(1);
  return h.scene<CheckupScene>();
}

bool playChestExam(Harness& h) {
  ChestExam e(h);
  return e.playThrough();
}

}  // namespace play
