// Every point a built scene tests lands on what the child sees: for each tested point
// (a probe, a tip, a success point, a hint's fingertip, a label row) the scene is set up
// by real input, the point is taken from the live layout, brought into the space of the
// picture that should show it, and must lie on that picture's drawn pixels and on the
// feature the generator states for it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/BodyCutScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Features.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayTreatment.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// Where a tested point lands: the sprite that must show it and the point in design points.
struct Landing {
  Sprite* picture = nullptr;
  Vec2 point;
};

struct Case {
  const char* name;
  const char* picture;  // the picture the sprite must show, as the scene names it
  const char* feature;  // its row in the generator's feature table; nullptr: drawn pixels only
  float tolerance;      // points, in the picture's own space
  std::function<Landing(Harness&)> place;
  // False where the tested point is a place to touch rather than a drawn spot (a hint's
  // target): then only the stated feature's distance counts.
  bool drawnAtPoint = true;
};

constexpr int kDrawn = 128;  // alpha from which a pixel counts as drawn

// A sprite's position in design points.
Vec2 world(engine::Node* n) { return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition(); }

// Holds a tool at `finger` by real input: down on `grab`, one move to the finger.
void hold(Harness& h, Vec2 grab, Vec2 finger) {
  h.down(grab);
  h.frames(1);
  h.move(finger);
  h.frames(1);
}

StichingScene* stitching(Harness& h) {
  play::pushOverDialogue(h, StichingScene::scene);
  auto* s = h.scene<StichingScene>();
  h.runUntil([&] { return s->needleActive; }, 3);
  return s;
}

BodyCutScene* incision(Harness& h) {
  play::pushOverDialogue(h, BodyCutScene::scene);
  return h.scene<BodyCutScene>();
}

// Swabs the skin and waits for the cutter's step.
void reachTheCut(Harness& h, BodyCutScene* s) {
  h.runUntil([&] { return s->cottonActive; }, 3);
  play::takeCottonAndRub(h, s, 85);
  h.up(play::rubPoint(s));
  h.runUntil([&] { return s->cutterActive; }, 3);
}

HeartOperationScene* heartOperation(Harness& h) {
  play::pushOverDialogue(h, HeartOperationScene::scene);
  return h.scene<HeartOperationScene>();
}

CheckupScene* chestWithCuffOn(Harness& h) {
  auto* exam = play::pushChestExam(h);
  play::ChestExam e(h);
  EXPECT_TRUE(e.cuff());
  return exam;
}

FindSpecial* resultsOpen(Harness& h) {
  FindSpecial* g = play::openFindSpecial(h);
  g->resultsPanel->setScale(1);  // the panel as it stands once it has popped in
  return g;
}

// Every tested point of every built scene.  To add a row for a new scene: give the
// point a name, the picture and feature the generator states for it (a row of its
// feature table in assets/gen/pictures/geometry.py), a tolerance, and a function that
// sets the scene up by real input and returns the sprite and the tested point.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Stitching: the stitch counts where the needle's probe meets the mark.
      {"needle point on the probe", "stichingscene/niddle.png", "tip", 6,
       [](Harness& h) {
         auto* s = stitching(h);
         hold(h, Harness::centre(s->needle), {400, 300});
         return Landing{s->needle, s->needleProbe->getPosition()};
       }},
      {"first stitch mark on the open cut", "bodycutscene/cut.png", nullptr, 0,
       [](Harness& h) {
         auto* s = stitching(h);
         return Landing{s->wound, s->stitchTarget->getPosition()};
       }},
      // Incision: the hint shows where the finger starts the cut.
      {"incision hint fingertip on the cut's start", "common/hand.png", "fingertip", 32,
       [](Harness& h) {
         auto* s = incision(h);
         // The hand at the start of its sweep (it has run one frame of it).
         Vec2 start = s->hintHand->getPosition();
         s->hintHand->stopAllActions();
         reachTheCut(h, s);
         s->hintHand->setPosition(start);
         hold(h, Harness::centre(s->trayTool2), {300, 400});
         Vec2 blade = s->bladeProbe->getPosition() - Vec2(300, 400);
         return Landing{s->hintHand, s->cutTarget->getPosition() - blade};
       },
       false},
      {"scalpel blade on the blade probe", "bodycutscene/cutter.png", "blade", 4,
       [](Harness& h) {
         auto* s = incision(h);
         reachTheCut(h, s);
         hold(h, Harness::centre(s->trayTool2), {300, 400});
         return Landing{s->cutterTool, s->bladeProbe->getPosition()};
       }},
      // Chest examination: the hint hand points at the bulb the pump test takes.
      {"hint fingertip on the pump bulb", "common/hand.png", "fingertip", 8,
       [](Harness& h) {
         auto* exam = chestWithCuffOn(h);
         return Landing{exam->hintHand, world(exam->bpBulb)};
       }},
      {"pump bulb drawn round its centre", "checkupscene/blood pressure/2.png", "ball", 4,
       [](Harness& h) {
         auto* exam = chestWithCuffOn(h);
         return Landing{exam->bpBulb, world(exam->bpBulb)};
       }},
      {"gauge needle's pivot on the cuff's dial", "checkupscene/blood pressure/5.png", "dial", 4,
       [](Harness& h) {
         auto* exam = chestWithCuffOn(h);
         return Landing{exam->bpCuff, world(exam->bpNeedle)};
       }},
      {"finishing button under the hint fingertip", "common/1.png", nullptr, 0,
       [](Harness& h) {
         auto* exam = play::pushChestExam(h);
         exam->xrayDone();
         return Landing{exam->finishButton, play::featureWorld(exam->hintHand, "fingertip")};
       }},
      // Heart operation: the marks show where the instrument touched.
      {"first instrument's tip on its probe", "heartoperationscene/used tool/1.png", "tip", 4,
       [](Harness& h) {
         auto* s = heartOperation(h);
         hold(h, Harness::centre(s->trayTool1), {320, 300});
         return Landing{s->usedTool1, world(s->tool1Probe)};
       }},
      {"scissors' blades on their probe", "heartoperationscene/used tool/scissor.png", "blades", 4,
       [](Harness& h) {
         auto* s = heartOperation(h);
         return Landing{s->scissors, world(s->scissorsProbe)};
       }},
      // Results panel: the labels stand on their rows.
      {"score label on the score row", "HitMiniGame/hihg-score-popup.png", "score_row", 4,
       [](Harness& h) {
         auto* g = resultsOpen(h);
         return Landing{g->resultsPanel, world(g->countLabel)};
       }},
      {"best label on the best row", "HitMiniGame/hihg-score-popup.png", "best_row", 4,
       [](Harness& h) {
         auto* g = resultsOpen(h);
         return Landing{g->resultsPanel, world(g->bestLabel)};
       }},
  };
  return all;
}

// The four treatment points and the mark each leaves.
std::vector<Case> markCases() {
  std::vector<Case> out;
  static const char* names[] = {"mark 1 on P1", "mark 2 on P2", "mark 3 on P3", "mark 4 on P4"};
  static const char* pictures[] = {"heartoperationscene/used tool/1a.png", "heartoperationscene/used tool/1b.png",
                                   "heartoperationscene/used tool/1c.png", "heartoperationscene/used tool/1d.png"};
  for (int k = 0; k < 4; ++k)
    out.push_back({names[k], pictures[k], "dot", 4, [k](Harness& h) {
                     auto* s = heartOperation(h);
                     for (int i = 0; i < k; ++i) play::firstInstrumentPoint(h, s);
                     return Landing{s->marks[k], s->targetRingA->getPosition()};
                   }});
  return out;
}

class FeaturePoints : public ::testing::TestWithParam<Case> {};

TEST_P(FeaturePoints, TestedPointLandsOnTheDrawnFeature) {
  const Case& c = GetParam();
  Harness h;
  Landing l = c.place(h);
  ASSERT_NE(l.picture, nullptr);
  ASSERT_EQ(play::pictureOf(l.picture), c.picture);
  Vec2 local = l.picture->convertToNodeSpace(l.point);
  if (c.drawnAtPoint)
    EXPECT_GT(play::alphaAt(l.picture, local), kDrawn)
      << c.name << ": the point lands at (" << local.x << ", " << local.y << ") of " << c.picture
      << ", where nothing is drawn";
  if (!c.feature) return;
  auto at = play::feature(c.picture, c.feature);
  ASSERT_TRUE(at) << "the generator states no \"" << c.feature << "\" for " << c.picture;
  EXPECT_LE(std::hypot(local.x - at->x, local.y - at->y), c.tolerance)
      << c.name << ": tested at (" << local.x << ", " << local.y << "), drawn at (" << at->x << ", " << at->y << ")";
}

std::vector<Case> allCases() {
  std::vector<Case> out = cases();
  for (auto& m : markCases()) out.push_back(m);
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(BuiltScenes, FeaturePoints, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
