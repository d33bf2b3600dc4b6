// The medication room's layout: room, order cards with ticks and hints, the dressed
// doctor, the table, the nine medicines and their arrival, and the hand. Fractions are
// written as single-precision literals, the values the places have always been computed
// from.
#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/MedicationScene.h"
#include "shared/DoctorFigure.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using S = MedicationScene;

// The cards wait 300 points beyond the left edge; each keeps its tick.
const frame::Layout<MedicationScene> MedicationScene::layout{"MedicationScene", {
    {&S::background, "doctor dressup/bg-2.png", frac(0.5f, 0.5f)},
    {&S::orderCard1, "doctor dressup/c-1.png", frac(0.107552f, 0.85f), {.scale = 0.8f, .offset = {-300, 0}}},
    {&S::cardTick1, "doctor dressup/tick.png", frac(0.109323f, 0.029785f), {.parent = &S::orderCard1, .opacity = 0}},
    {&S::orderCard2, "doctor dressup/c-2.png", frac(0.107552f, 0.7f), {.scale = 0.8f, .offset = {-300, 0}}},
    {&S::cardTick2, "doctor dressup/tick.png", frac(0.109323f, 0.029785f), {.parent = &S::orderCard2, .opacity = 0}},
    {&S::orderCard3, "doctor dressup/c-3.png", frac(0.107552f, 0.55f), {.scale = 0.8f, .offset = {-300, 0}}},
    {&S::cardTick3, "doctor dressup/tick.png", frac(0.109323f, 0.029785f), {.parent = &S::orderCard3, .opacity = 0}},
}};

// After the doctor: the table, the medicines at their places (tags 1..9), the hints on
// the cards (each card's first wanted medicine shown) and the hand.
const frame::Layout<MedicationScene> MedicationScene::tableLayout{"MedicationScene table", {
    {&S::table, "doctor dressup/table.png", frac(0.5f, 0.2f)},
    {nullptr, "doctor dressup/tools/1.png", frac(0.485417f, 0.433008f), {.tag = 1, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/2.png", frac(0.248437f, 0.411523f), {.tag = 2, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/3.png", frac(0.636458f, 0.447656f), {.tag = 3, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/4.png", frac(0.81875f, 0.462305f), {.tag = 4, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/5.png", frac(0.16901f, 0.230859f), {.tag = 5, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/6.png", frac(0.340885f, 0.237695f), {.tag = 6, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/7.png", frac(0.508854f, 0.251367f), {.tag = 7, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/8.png", frac(0.683333f, 0.241367f), {.tag = 8, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/9.png", frac(0.846094f, 0.254297f), {.tag = 9, .into = &S::medicines}},
    {nullptr, "doctor dressup/tools/grid/1.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard1, .opacity = 255, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/2.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard1, .opacity = 0, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/3.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard1, .opacity = 0, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/4.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard2, .opacity = 0, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/5.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard2, .opacity = 0, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/6.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard2, .opacity = 255, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/7.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard3, .opacity = 0, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/8.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard3, .opacity = 255, .into = &S::orderHints}},
    {nullptr, "doctor dressup/tools/grid/9.png", frac(0.096094f, 0.020898f),
     {.parent = &S::orderCard3, .opacity = 0, .into = &S::orderHints}},
    {&S::dragHand, "move/hand.png", frac(0.565886f, 0.420899f), {.visible = false}},
}, {&S::orderCard1, &S::orderCard2, &S::orderCard3}};

namespace {
// Before each medicine (tags 1..9) slides in.
constexpr float kArrivalDelay[9] = {0.5f, 0.0f, 1.0f, 1.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
}  // namespace

void MedicationScene::buildLayout() {
  const Size& s = screenSize;
  frame::place(*this, this, s, layout);
  // They arrive top first and end in the order 3, 2, 1 from the top.
  orderCard3->runAction(easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.852864f))));
  orderCard2->runAction(sequence({delayTime(0.5f), easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.704427f)))}));
  orderCard1->runAction(sequence({delayTime(1.0f), easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.55f)))}));

  buildDoctor();
  frame::place(*this, this, s, tableLayout);
  startMedicinesArrival();
}

void MedicationScene::buildDoctor() {
  frame::DoctorFigure doctor = frame::buildDoctorFigure(this, frame::roomDoctorPlacement(screenSize),
                                                        DressUpStatics::coatselected, DressUpStatics::capselected);
  doctorBody = doctor.body;
  doctorFace = doctor.head;
  doctorEyesClosed = doctor.eyesClosed;
  doctorHair = doctor.hair;
  doctorShoes = doctor.shoes;
  doctorTrousers = doctor.trousers;
  doctorCoat = doctor.coat;
  doctorCap = doctor.cap;
}

// Each medicine waits one window width right of its place and slides in after its
// delay; the last one's arrival lets the picking begin.
void MedicationScene::startMedicinesArrival() {
  for (int n = 1; n <= 9; ++n) {
    Sprite* medicine = medicines[n - 1].get();
    const Vec2 place = medicine->getPosition();
    medicine->setPosition(place + Vec2(screenSize.width, 0));
    FiniteActionPtr arrive = easeBackOut(moveTo(0.5f, place));
    if (n == 9) {
      medicine->runAction(sequence({delayTime(kArrivalDelay[n - 1]), arrive, callFunc([this] { playOn(); })}));
    } else {
      medicine->runAction(sequence({delayTime(kArrivalDelay[n - 1]), arrive}));
    }
  }
}
