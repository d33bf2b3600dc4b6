/*
 * Assembles the layered doctor from separate pictures and starts its idle animations. Body, shoes,
 * trousers and coat hang on the layer, while eyes, hair and cap are children of the head, so they
 * turn with it when startHeadRocking runs. A caller gets its places from roomDoctorPlacement or
 * brings its own, and buildDoctorFigure returns the sprite pointers, which keepIn can copy into
 * scene members.
 */
#include "shared/DoctorFigure.h"

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

namespace frame {

using namespace engine;

namespace {
using F = DoctorFigure;
// The head's own children, in the head's space.
const Layout<DoctorFigure> headParts{"DoctorFigure head", {
    {&F::eyesClosed, "doctor dressup/character/eye-close.png", frac(0.112865f, 0.0725f),
     {.parent = &F::head, .opacity = 0}},
    {&F::hair, "doctor dressup/character/hair.png", frac(0.107656f, 0.067617f), {.parent = &F::head}},
}, {&F::head}};
}  // namespace

DoctorPlacement roomDoctorPlacement(Size s, float drop) {
  const Vec2 down(0, drop);
  // The drop is subtracted from y, so a positive value lowers all five parts alike.
  return {at(s, 0.470833f, 0.401367f) - down, at(s, 0.461719f, 0.810547f) - down,
          at(s, 0.496875f, 0.085938f) - down, at(s, 0.468229f, 0.332031f) - down,
          at(s, 0.468229f, 0.614258f) - down};
}

DoctorFigure buildDoctorFigure(Layer* layer, const DoctorPlacement& at, int coat, int cap) {
  DoctorFigure f;
  f.body = addSprite(layer, "doctor dressup/character/body.png", at.body);
  f.head = addSprite(layer, "doctor dressup/character/face.png", at.head);
  // The head must exist by now, because the eyes and hair name it as their parent.
  place(f, f.head, Director::instance().getWinSize(), headParts);
  f.shoes = addSprite(layer, "doctor dressup/character/shoes.png", at.shoes);
  f.trousers = addSprite(layer, "doctor dressup/character/pent.png", at.trousers);
  f.coat = addSprite(layer, ("doctor dressup/coat/" + std::to_string(coat) + ".png").c_str(), at.coat);
  if (cap > 0) f.cap = addDoctorCap(f.head, cap);
  startBlink(f.eyesClosed, 5.0f);
  startHeadRocking(f.head);
  return f;
}

DoctorFigure buildDressedDoctor(Layer* layer, Size window, float drop) {
  return buildDoctorFigure(layer, roomDoctorPlacement(window, drop), DressUpStatics::coatselected,
                           DressUpStatics::capselected);
}

Sprite* addDoctorCap(Sprite* head, int cap) {
  Sprite* c = Sprite::create("doctor dressup/caps/" + std::to_string(cap) + ".png");
  // The fractions are of the window size, but the result is in the head's space: 1000 points of
  // width give x = 103.75 from the head's origin.
  c->setPosition(at(Director::instance().getWinSize(), 0.10375f, 0.155508f));
  head->addChild(c, 0);
  return c;
}

void startBlink(Node* eyes, float delay, float hold) {
  // Expects eyes that start transparent. With delay 5 and hold 0.2, one cycle takes 5.28 s.
  eyes->runAction(repeatForever(sequence({delayTime(delay), fadeIn(0.05f), delayTime(hold), fadeOut(0.03f)})));
}

void startHeadRocking(Node* head) {
  // The angles are absolute, so repeating adds no drift; one cycle takes 10.6 s.
  head->runAction(repeatForever(sequence({delayTime(3), rotateTo(0.5f, 3), delayTime(1), rotateTo(0.3f, 0),
                                          delayTime(3), rotateTo(0.5f, -3), delayTime(1), rotateTo(0.3f, 0),
                                          delayTime(1)})));
}

}  // namespace frame
