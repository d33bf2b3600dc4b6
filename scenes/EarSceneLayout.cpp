// The ear treatment's layout: the ear close-up with its dirt patches, sore spots,
// pimples and germs, the water poured into it, the five tools, the probe, the next
// button, the thought bubble, the laser smoke and the bar; the tools' numbers; and the
// germs' wandering. Fractions are written as single-precision literals, the values the
// places have always been computed from.
#include <vector>

#include "engine/Action.h"
#include "scenes/EarScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using frame::pt;
using S = EarScene;

const frame::Layout<EarScene> EarScene::layout{"EarScene", {
    {&S::background, "earscene/bg.png", frac(0.5f, 0.5f)},
    // The cured ear over the sore one, faded in as the last spot is creamed.
    {&S::healedEar, "earscene/bg-well.png", pt(320, 480), {.parent = &S::background, .opacity = 0}},
    // Who is being treated, in the lower right corner: poorly, then beaming once cured.
    {&S::patientFace, "earscene/face-poorly.png", pt(588, 232)},
    {&S::patientWell, "earscene/face-well.png", pt(52, 52), {.parent = &S::patientFace, .opacity = 0}},
    {&S::tray, "checkupscene/tool/tabel.png", frac(0.5f, 0.024401f)},
    {nullptr, "earscene/dirt/1.png", frac(0.412338f, 0.587023f), {.tag = 1, .list = &S::dirtPieces}},
    {nullptr, "earscene/dirt/2.png", frac(0.235775f, 0.76619f), {.tag = 2, .list = &S::dirtPieces}},
    {nullptr, "earscene/dirt/3.png", frac(0.3514f, 0.696398f), {.tag = 3, .list = &S::dirtPieces}},
    {nullptr, "earscene/dirt/4.png", frac(0.192025f, 0.67244f), {.tag = 4, .list = &S::dirtPieces}},
    {nullptr, "earscene/dirt/5.png", frac(0.142025f, 0.580773f), {.tag = 5, .list = &S::dirtPieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.080307f, 0.6755f), {.tag = 1, .list = &S::sorePieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.445151f, 0.676606f), {.tag = 2, .list = &S::sorePieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.602963f, 0.400565f), {.tag = 3, .list = &S::sorePieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.415463f, 0.233898f), {.tag = 4, .list = &S::sorePieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.656088f, 0.576606f), {.tag = 5, .list = &S::sorePieces}},
    {nullptr, "earscene/lower-cut.png", frac(0.13265f, 0.39119f), {.tag = 6, .list = &S::sorePieces}},
    {nullptr, "earscene/pimple.png", frac(0.131088f, 0.858898f), {.tag = 1, .list = &S::pimples}},
    {nullptr, "earscene/pimple.png", frac(0.445151f, 0.876606f), {.tag = 2, .list = &S::pimples}},
    {nullptr, "earscene/pimple.png", frac(0.702963f, 0.600565f), {.tag = 3, .list = &S::pimples}},
    {nullptr, "earscene/pimple.png", frac(0.415463f, 0.333898f), {.tag = 4, .list = &S::pimples}},
    {nullptr, "earscene/pimple.png", frac(0.656088f, 0.776606f), {.tag = 5, .list = &S::pimples}},
    {nullptr, "earscene/pimple.png", frac(0.13265f, 0.29119f), {.tag = 6, .list = &S::pimples}},
    {nullptr, "earscene/germ/1.png", frac(0.523438f, 0.509818f), {.scale = 0.6f, .tag = 1, .list = &S::germs}},
    {nullptr, "earscene/germ/2.png", frac(0.723438f, 0.609818f), {.scale = 0.6f, .tag = 2, .list = &S::germs}},
    {nullptr, "earscene/germ/3.png", frac(0.315625f, 0.87961f), {.scale = 0.6f, .tag = 3, .list = &S::germs}},
    {nullptr, "earscene/germ/4.png", frac(0.085938f, 0.747318f), {.scale = 0.6f, .tag = 4, .list = &S::germs}},
}};

// Built after the water in the ear, a frame of a frame set and so placed in code.
const frame::Layout<EarScene> EarScene::toolLayout{"EarScene tools", {
    {&S::waterTool, "earscene/tool/1.png", frac(0.154687f, 0.219792f), {.anchor = {0.75f, 0.9f}}},
    {&S::cleanerTool, "earscene/tool/2.png", frac(0.370312f, 0.139584f), {.opacity = 100}},
    {&S::laserTool, "lungscene/lazer.png", frac(0.590625f, 0.147916f),
     {.z = 1, .anchor = {0.15f, 0.9f}, .opacity = 100}},
    {&S::laserLight, "lungscene/lazer-light.png", frac(-0.035937f, 0.913541f),
     {.parent = &S::laserTool, .z = -1, .opacity = 0}},
    // The aim, half way between the nozzle and the working point.
    {&S::laserAim, "lungscene/lazer-aim.png", frac(-0.074219f, 0.961458f),
     {.parent = &S::laserTool, .opacity = 0}},
    {&S::pickerTool, "earscene/tool/4.png", frac(0.75625f, 0.142708f), {.opacity = 100}},
    {&S::pickerClosed, "earscene/tool/4b.png", frac(0.75625f, 0.142708f), {.opacity = 0}},
    {&S::creamTool, "lungscene/5.png", frac(0.910937f, 0.102083f), {.z = 1, .opacity = 100}},
    {&S::toolProbe, "common/r1.png", frac(0.154687f, 0.219792f), {.visible = false, .scale = 0.3f}},
    {&S::doneButton, "common/btn_next.png", pt(580, 800), {.z = 5, .visible = false}},
    {&S::hintHand, "common/hand.png", pt(466, 910), {.z = 6, .visible = false}},
    {&S::thinkingBubble, "thinkings/1.png", frac(0.8375f, 0.827083f), {.visible = false}},
}};

namespace {

struct Point {
  float a, b;
};

// One leg of a germ's wandering: a wobble (rotate to 5° and back, 1 s each), a wait, or
// a move of `seconds` to a place.
struct Leg {
  enum Kind { Wobble, Wait, Move } kind;
  float seconds = 0;
  Point to{};
};
using W = Leg;
const std::vector<Leg> kPaths[4] = {
    {{W::Wobble}, {W::Move, 2, {0.09375f, 0.504609f}}, {W::Move, 1.7f, {0.232812f, 0.826484f}}, {W::Wobble},
     {W::Wait, 1}, {W::Move, 1.5f, {0.335938f, 0.698359f}}, {W::Move, 1, {0.435938f, 0.509818f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.09375f, 0.604609f}}, {W::Move, 1.7f, {0.232812f, 0.526484f}},
     {W::Wobble}, {W::Wait, 1}, {W::Move, 1.5f, {0.235938f, 0.598359f}}, {W::Move, 1, {0.235938f, 0.509818f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.314063f, 0.65461f}}, {W::Wobble},
     {W::Move, 1.7f, {0.53125f, 0.474401f}}, {W::Wait, 1}, {W::Move, 1.5f, {0.14375f, 0.653568f}},
     {W::Move, 1, {0.315625f, 0.87961f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.314063f, 0.44211f}}, {W::Wobble},
     {W::Move, 1.7f, {0.423438f, 0.705652f}}, {W::Wait, 1}, {W::Move, 1.5f, {0.26875f, 0.77336f}},
     {W::Move, 1, {0.085938f, 0.747318f}}},
};

}  // namespace

void EarScene::buildLayout() {
  frame::place(*this, this, screenSize, layout);
  SpriteFrameCache::instance().addSpriteFramesWithFile("earscene/water/water.plist");
  waterSprite = Sprite::createWithSpriteFrameName("1.png");
  waterSprite->setPosition(at(0.310677f, 0.501172f));
  addChild(waterSprite, 0);
  frame::place(*this, this, screenSize, toolLayout);
  laserSmoke = skin::addLaserSmoke(this);
  doneButton->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1.0f)})));

  // The tools: the step that opens each, where the probe works from the finger, and how
  // far the bar rises per item. The picker goes home by its own trip (its blink goes on).
  water = skin::tool(waterTool, toolProbe, &waterActive, {70, 40});
  cleaner = skin::tool(cleanerTool, toolProbe, &cleanerActive, {0, 100}, 0.3f);
  laser = {skin::tool(laserTool, toolProbe, &laserActive, {-115, 85}, 15), laserLight, laserSmoke, laserAim};
  picker = skin::tool(pickerTool, toolProbe, &pickerActive, {0, 70}, 25);
  picker.back = frame::DragTool::Return::stays;
  cream = {skin::tool(creamTool, toolProbe, &creamActive, {-50, 80}, 15)};

  bar.build(this);
  barCover = bar.bar.cover;
  progressBar = bar.bar.bar;
}

void EarScene::startGermWander() {
  for (int g = 0; g < 4; ++g) {
    std::vector<FiniteActionPtr> legs;
    for (const Leg& leg : kPaths[g]) {
      switch (leg.kind) {
        case Leg::Wobble:
          legs.push_back(rotateTo(1, 5));
          legs.push_back(rotateTo(1, 0));
          break;
        case Leg::Wait:
          legs.push_back(delayTime(leg.seconds));
          break;
        case Leg::Move:
          legs.push_back(moveTo(leg.seconds, at(leg.to.a, leg.to.b)));
          break;
      }
    }
    germs[g]->runAction(repeatForever(sequence(std::move(legs))));
  }
}
