// The medication room's layout: room, order cards with ticks and hints, the dressed
// doctor, the table, the nine medicines and their arrival, the next button and the hand.
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/MedicationScene.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace {

struct MedicinePlace {
  float a, b;   // its place, (a w, b h)
  float delay;  // before it slides in
};
// Tags 1..9.
const MedicinePlace kMedicinePlaces[9] = {
    {0.485417f, 0.433008f, 0.5f}, {0.248437f, 0.411523f, 0.0f}, {0.636458f, 0.447656f, 1.0f},
    {0.81875f, 0.462305f, 1.5f},  {0.16901f, 0.230859f, 0.0f},  {0.340885f, 0.237695f, 0.5f},
    {0.508854f, 0.251367f, 1.0f}, {0.683333f, 0.241367f, 1.5f}, {0.846094f, 0.254297f, 2.0f},
};

}  // namespace

void MedicationScene::buildLayout() {
  const Size& s = screenSize;
  background = frame::addSprite(this, "doctor dressup/bg-2.png", frame::at(s, 0.5f, 0.5f));

  // The cards wait beyond the left edge; each keeps its tick and its three hints.
  const float waitX = 0.107552f * s.width - 300;
  const float waitY[3] = {0.85f, 0.7f, 0.55f};
  Sprite** cards[3] = {&orderCard1, &orderCard2, &orderCard3};
  Sprite** ticks[3] = {&cardTick1, &cardTick2, &cardTick3};
  for (int k = 0; k < 3; ++k) {
    *cards[k] = frame::addSprite(this, ("doctor dressup/c-" + std::to_string(k + 1) + ".png").c_str(),
                                 {waitX, waitY[k] * s.height});
    (*cards[k])->setScale(0.8f);
    *ticks[k] = frame::addSprite(*cards[k], "doctor dressup/tick.png", frame::at(s, 0.109323f, 0.029785f));
    (*ticks[k])->setOpacity(0);
  }
  // They arrive top first and end in the order 3, 2, 1 from the top.
  orderCard3->runAction(easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.852864f))));
  orderCard2->runAction(sequence({delayTime(0.5f), easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.704427f)))}));
  orderCard1->runAction(sequence({delayTime(1.0f), easeBackOut(moveTo(0.5f, frame::at(s, 0.094531f, 0.55f)))}));

  buildDoctor();
  table = frame::addSprite(this, "doctor dressup/table.png", frame::at(s, 0.5f, 0.2f));
  buildMedicines();

  for (int n = 1; n <= 9; ++n) {
    Sprite* onCard = card((n - 1) / 3 + 1);
    Sprite* hint = frame::addSprite(onCard, ("doctor dressup/tools/grid/" + std::to_string(n) + ".png").c_str(),
                                    frame::at(s, 0.096094f, 0.020898f));
    hint->setOpacity(n == 1 || n == 6 || n == 8 ? 255 : 0);
    orderHints.emplace_back(hint);
  }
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

// Each medicine starts one window width right of its place and slides in after its
// delay; the last one's arrival lets the picking begin.
void MedicationScene::buildMedicines() {
  const Size& s = screenSize;
  for (int n = 1; n <= 9; ++n) {
    const MedicinePlace& m = kMedicinePlaces[n - 1];
    const Vec2 place = frame::at(s, m.a, m.b);
    Sprite* medicine = frame::addSprite(this, ("doctor dressup/tools/" + std::to_string(n) + ".png").c_str(),
                                        place + Vec2(s.width, 0));
    medicine->setTag(n);
    FiniteActionPtr arrive = easeBackOut(moveTo(0.5f, place));
    if (n == 9) {
      medicine->runAction(sequence({delayTime(m.delay), arrive, callFunc([this] { playOn(); })}));
    } else {
      medicine->runAction(sequence({delayTime(m.delay), arrive}));
    }
    medicines.emplace_back(medicine);
  }
}
