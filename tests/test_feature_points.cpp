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
#include "scenes/DressUpScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/EarScene.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/LungCheckupScene.h"
#include "scenes/LungScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Features.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayExam.h"
#include "tests/support/PlayMap.h"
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
  // target, a see-through glass): then only the stated feature's distance counts.
  bool drawnAtPoint = true;
  // True where the point is a label's place on a row of the picture: the row (a band of
  // one colour, not the colour of the picture's plain "body") must run through the point
  // with its middle within the tolerance.
  bool onBand = false;
  // Above 0 where the point is the centre of a drawn dial: the dial's face shows in one
  // colour this far from it, all round.
  float dialRadius = 0;
};

// Whether two colours match within a few steps per channel (alpha included).
bool sameColour(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 12) return false;
  return true;
}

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

// Cuts the skin and waits for the first retractor's step.
void reachTheRetractors(Harness& h, BodyCutScene* s) {
  reachTheCut(h, s);
  play::takeCutterAndCut(h, s, 101);
  h.up(play::cutPoint(s));
  h.runUntil([&] { return s->snacher1Active; }, 3);
}

HeartOperationScene* heartOperation(Harness& h) {
  play::pushOverDialogue(h, HeartOperationScene::scene);
  return h.scene<HeartOperationScene>();
}

// The chest examination at the step that `reach` waits for, by real input.
CheckupScene* chestAt(Harness& h, bool (play::ChestExam::*reach)()) {
  auto* exam = play::pushChestExam(h);
  play::ChestExam e(h);
  bool (play::ChestExam::*steps[])() = {&play::ChestExam::cuff, &play::ChestExam::pump,
                                        &play::ChestExam::stethoscope, &play::ChestExam::ecg,
                                        &play::ChestExam::drip, &play::ChestExam::mask};
  for (auto step : steps) {
    if (step == reach) break;
    EXPECT_TRUE((e.*step)());
  }
  return exam;
}

// Waits for `open`, then takes the instrument from `tray` and holds it at `finger`.
void holdFromTray(Harness& h, const std::function<bool()>& open, engine::Node* tray, Vec2 finger) {
  EXPECT_TRUE(h.runUntil(open, play::ChestExam::kWait));
  hold(h, Harness::centre(tray), finger);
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
      {"cotton ball on the rubbing spot", "bodycutscene/cutton-tool2.png", "ball", 4,
       [](Harness& h) {
         auto* s = incision(h);
         h.runUntil([&] { return s->cottonActive; }, 3);
         hold(h, Harness::centre(s->trayTool1), {200, 300});
         return Landing{s->cottonTool, world(s->cottonSpot)};
       }},
      // The cotton's rings stand over the middle of the patch the rubbing colours, and a
      // cotton ball put on them rubs.
      {"cotton rings' centre on the swabbed patch", "bodycutscene/liged.png", "patch", 4,
       [](Harness& h) {
         auto* s = incision(h);
         h.runUntil([&] { return s->cottonActive; }, 3);
         const Vec2 rings = s->targetRingA->getPosition();
         const Vec2 ballFromFinger = world(s->cottonSpot) - s->cottonTool->getPosition();
         hold(h, Harness::centre(s->trayTool1), rings - ballFromFinger);
         EXPECT_TRUE(s->targetRingA->isVisible());
         h.move(rings - ballFromFinger + Vec2(1, 0));
         h.frames(1);
         EXPECT_GT(s->swabOverlay->getOpacity(), 0) << "a cotton ball on the rings does not rub";
         return Landing{s->swabOverlay, rings};
       }},
      // The lasers: from the first touch the aim's cross-hair shows where the laser burns.
      {"ear laser's aim on its working point", "lungscene/lazer-aim.png", "cross", 4,
       [](Harness& h) {
         play::pushOverDialogue(h, EarScene::scene);
         auto* s = h.scene<EarScene>();
         EXPECT_TRUE(play::earWater(h, s) && play::earCleaner(h, s));
         EXPECT_TRUE(h.runUntil([&] { return s->laserActive; }, 5));
         hold(h, Harness::centre(s->laserTool), {400, 400});
         EXPECT_EQ(s->laserAim->getOpacity(), 255) << "the aim is hidden while the laser is held";
         return Landing{s->laserAim, world(s->toolProbe)};
       }},
      {"lung laser's aim on its working point", "lungscene/lazer-aim.png", "cross", 4,
       [](Harness& h) {
         play::pushOverDialogue(h, LungScene::scene);
         auto* s = h.scene<LungScene>();
         EXPECT_TRUE(play::lungSuction(h, s));
         h.down(Harness::centre(s->laserTool));
         h.frames(1);
         EXPECT_EQ(s->laserAim->getOpacity(), 255) << "the aim is hidden at the first touch";
         h.move({400, 400});
         h.frames(1);
         return Landing{s->laserAim, world(s->toolProbe)};
       }},
      {"first retractor's hook on its probe", "bodycutscene/snacher-1.png", "hook", 4,
       [](Harness& h) {
         auto* s = incision(h);
         reachTheRetractors(h, s);
         hold(h, Harness::centre(s->trayTool3), {150, 300});
         return Landing{s->snacher1, world(s->retractorProbe)};
       }},
      {"second retractor's hook on its probe", "bodycutscene/snacher-2.png", "hook", 4,
       [](Harness& h) {
         auto* s = incision(h);
         reachTheRetractors(h, s);
         play::placeRetractor(h, s, 1);
         h.runUntil([&] { return s->snacher2Active; }, 3);
         hold(h, Harness::centre(s->trayTool4), {500, 300});
         return Landing{s->snacher2, world(s->retractorProbe)};
       }},
      // Chest examination: each instrument's hit marker lies on its working end.
      {"stethoscope's chest piece on its tip", "checkupscene/tool/1.png", "head", 4,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::stethoscope);
         holdFromTray(h, [&] { return exam->stethoStep; }, exam->trayTool2, {420, 650});
         return Landing{exam->stethoscope, world(exam->stethoTip)};
       }},
      {"first ECG pad on the leads' tip", "checkupscene/ecg/ecg.png", "pad", 4,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::ecg);
         holdFromTray(h, [&] { return exam->ecgStep; }, exam->trayTool3, {150, 300});
         return Landing{exam->ecgLeads, world(exam->ecgLeadsTip)};
       }},
      // Lung examination: the injection's ring stands on the patient's arm, off the tray.
      {"injection ring on the arm, off the tray", "checkupscene/character/body-3.png", nullptr, 0,
       [](Harness& h) {
         auto* exam = play::pushLungExam(h);
         play::LungExam e(h);
         EXPECT_TRUE(e.play(0, 3));
         EXPECT_TRUE(h.runUntil([&] { return exam->injectionStep; }, play::ExamPlayer::kWait));
         const Vec2 ring = exam->targetRingA->getPosition();
         const float below = exam->targetRingA->getBoundingBox().size.height / 4;
         for (Vec2 p : {ring, ring - Vec2(0, below)})
           EXPECT_LT(play::alphaAt(exam->tray, exam->tray->convertToNodeSpace(p)), kDrawn)
               << "the ring at (" << p.x << ", " << p.y << ") stands on the tray";
         return Landing{exam->patientBody, ring};
       }},
      {"mask's cup on its tip", "checkupscene/tool/2.png", "cup", 4,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::mask);
         holdFromTray(h, [&] { return exam->maskStep; }, exam->trayTool5, {150, 650});
         return Landing{exam->oxygenMask, world(exam->maskTip)};
       }},
      // Oxygen: the breath fog shows on the mask on the face, the supply's needle on a dial.
      {"breath fog over the mask's cup", "checkupscene/tool/steam.png", "fog", 6,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::xray);
         return Landing{exam->steam, play::featureWorld(exam->oxygenMask, "cup")};
       }},
      {"oxygen needle's pivot on the wall's dial", "checkupscene/bg.png", "oxygen_dial", 4,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::xray);
         return Landing{exam->background, world(exam->oxygenGauge)};
       },
       true, false, 20},
      // X-ray: the probe is the machine's lens (behind the see-through glass).
      {"x-ray lens on the probe", "checkupscene/x-ray/machine.png", "lens", 4,
       [](Harness& h) {
         auto* exam = chestAt(h, &play::ChestExam::xray);
         EXPECT_TRUE(h.runUntil([&] { return exam->xrayStep; }, play::ChestExam::kWait));
         h.step(1.1);
         hold(h, Harness::centre(exam->xrayMachine), {300, 700});
         return Landing{exam->xrayMachine, world(exam->xrayProbe)};
       },
       false},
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
       },
       true, true},
      {"best label on the best row", "HitMiniGame/hihg-score-popup.png", "best_row", 4,
       [](Harness& h) {
         auto* g = resultsOpen(h);
         return Landing{g->resultsPanel, world(g->bestLabel)};
       },
       true, true},
      // The stars stand over the labels' column: the middle one on the count's x.
      {"middle star over the score label", "HitMiniGame/hihg-score-popup.png", "stars", 4,
       [](Harness& h) {
         auto* g = resultsOpen(h);
         Vec2 star = g->resultsPanel->convertToWorldSpace(*play::feature(play::pictureOf(g->resultsPanel), "stars"));
         return Landing{g->resultsPanel, Vec2(world(g->countLabel).x, star.y)};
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

// The cut line keeps up with the blade: its end stays at the blade's tip, part way and
// at the end of the stroke.
std::vector<Case> cutCases() {
  std::vector<Case> out;
  static const char* names[] = {"cut's end at the blade tip half way", "cut's end at the blade tip near the end"};
  static const int moves[] = {50, 99};
  for (int k = 0; k < 2; ++k)
    out.push_back({names[k], "bodycutscene/simple-cut.png", "end", 24,
                   [k](Harness& h) {
                     auto* s = incision(h);
                     reachTheCut(h, s);
                     play::takeCutterAndCut(h, s, moves[k]);
                     return Landing{s->cutLine, play::featureWorld(s->cutterTool, "blade")};
                   },
                   false});
  return out;
}

// The worn cap's band rests on the crown of the doctor's head, for every cap.
std::vector<Case> capCases() {
  std::vector<Case> out;
  static const char* names[] = {"cap 1 on the crown", "cap 2 on the crown", "cap 3 on the crown",
                                "cap 4 on the crown", "cap 5 on the crown"};
  for (int k = 1; k <= 5; ++k)
    out.push_back({names[k - 1], "doctor dressup/character/face.png", "crown", 6, [k](Harness& h) {
                     DressUpScene* d = nullptr;
                     if (!playmap::openMapFromTitle(h) || !playmap::tapMapEntry(h, 0) ||
                         !(d = h.scene<DressUpScene>()))
                       return Landing{};
                     h.step(2.1);
                     EXPECT_TRUE(playmap::openCapList(h) && playmap::chooseCap(h, k));
                     d->doctorHead->stopAllActions();  // upright, as the figure is drawn
                     d->doctorHead->setRotation(0);
                     return Landing{d->doctorHead, play::featureWorld(d->wornCap, "band")};
                   }});
  return out;
}

// Walks up and down from `local` while the picture keeps the colour found there; the
// band's middle in the picture's y, or a value far off when the colour runs on for
// the whole scan.
float bandMiddle(Sprite* picture, Vec2 local) {
  const uint32_t c = play::colourAt(picture, local);
  auto same = [&](float y) { return sameColour(c, play::colourAt(picture, {local.x, y})); };
  float top = local.y, bottom = local.y;
  while (top - local.y < 150 && same(top + 1)) ++top;
  while (local.y - bottom < 150 && same(bottom - 1)) --bottom;
  return (top + bottom) / 2;
}

class FeaturePoints : public ::testing::TestWithParam<Case> {};

TEST_P(FeaturePoints, TestedPointLandsOnTheDrawnFeature) {
  const Case& c = GetParam();
  Harness h;
  Landing l = c.place(h);
  ASSERT_NE(l.picture, nullptr);
  ASSERT_EQ(play::pictureOf(l.picture), c.picture);
  Vec2 local = l.picture->convertToNodeSpace(l.point);
  if (c.drawnAtPoint) {
    EXPECT_GT(play::alphaAt(l.picture, local), kDrawn)
      << c.name << ": the point lands at (" << local.x << ", " << local.y << ") of " << c.picture
      << ", where nothing is drawn";
  }
  if (c.onBand) {
    auto body = play::feature(c.picture, "body");
    ASSERT_TRUE(body) << "the generator states no plain body for " << c.picture;
    EXPECT_FALSE(sameColour(play::colourAt(l.picture, local), play::colourAt(l.picture, *body)))
        << c.name << ": at (" << local.x << ", " << local.y << ") of " << c.picture << " the label stands on the plain panel";
    EXPECT_LE(std::abs(bandMiddle(l.picture, local) - local.y), c.tolerance)
        << c.name << ": at (" << local.x << ", " << local.y << ") of " << c.picture
        << " the label is not on the middle of a drawn row (the row there centres at y "
        << bandMiddle(l.picture, local) << ")";
  }
  if (c.dialRadius > 0) {
    const uint32_t face = play::colourAt(l.picture, local + Vec2(c.dialRadius, 0));
    for (Vec2 d : {Vec2(-c.dialRadius, 0), Vec2(0, c.dialRadius), Vec2(0, -c.dialRadius)})
      EXPECT_TRUE(sameColour(play::colourAt(l.picture, local + d), face))
          << c.name << ": no dial round (" << local.x << ", " << local.y << ") of " << c.picture;
  }
  if (!c.feature) return;
  auto at = play::feature(c.picture, c.feature);
  ASSERT_TRUE(at) << "the generator states no \"" << c.feature << "\" for " << c.picture;
  EXPECT_LE(std::hypot(local.x - at->x, local.y - at->y), c.tolerance)
      << c.name << ": tested at (" << local.x << ", " << local.y << "), drawn at (" << at->x << ", " << at->y << ")";
}

std::vector<Case> allCases() {
  std::vector<Case> out = cases();
  for (auto& m : markCases()) out.push_back(m);
  for (auto& m : cutCases()) out.push_back(m);
  for (auto& m : capCases()) out.push_back(m);
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(BuiltScenes, FeaturePoints, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
