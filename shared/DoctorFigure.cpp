#include "shared/DoctorFigure.h"

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"

namespace frame {

using namespace engine;

namespace {
Vec2 frac(float a, float b) {
  Size s = Director::instance().getWinSize();
  return {a * s.width, b * s.height};
}
Sprite* part(Layer* layer, const char* file, Vec2 p) {
  Sprite* s = Sprite::create(file);
  s->setPosition(p);
  layer->addChild(s, 0);
  return s;
}
}  // namespace

Vec2 doctorEyesOffset() { return frac(0.112865f, 0.0725f); }
Vec2 doctorHairOffset() { return frac(0.107656f, 0.067617f); }
Vec2 doctorCapOffset() { return frac(0.10375f, 0.155508f); }

DoctorPlacement roomDoctorPlacement(Size s, float drop) {
  auto place = [&](float a, float b) { return Vec2(a * s.width, b * s.height - drop); };
  return {place(0.470833f, 0.401367f), place(0.461719f, 0.810547f), place(0.496875f, 0.085938f),
          place(0.468229f, 0.332031f), place(0.468229f, 0.614258f)};
}

DoctorFigure buildDoctorFigure(Layer* layer, const DoctorPlacement& at, int coat, int cap) {
  DoctorFigure f;
  f.body = part(layer, "doctor dressup/character/body.png", at.body);
  f.head = part(layer, "doctor dressup/character/face.png", at.head);
  f.eyesClosed = Sprite::create("doctor dressup/character/eye-close.png");
  f.eyesClosed->setPosition(doctorEyesOffset());
  f.eyesClosed->setOpacity(0);
  f.head->addChild(f.eyesClosed, 0);
  f.hair = Sprite::create("doctor dressup/character/hair.png");
  f.hair->setPosition(doctorHairOffset());
  f.head->addChild(f.hair, 0);
  f.shoes = part(layer, "doctor dressup/character/shoes.png", at.shoes);
  f.trousers = part(layer, "doctor dressup/character/pent.png", at.trousers);
  f.coat = part(layer, ("doctor dressup/coat/" + std::to_string(coat) + ".png").c_str(), at.coat);
  if (cap > 0) f.cap = addDoctorCap(f.head, cap);
  startBlink(f.eyesClosed, 5.0f);
  startHeadRocking(f.head);
  return f;
}

Sprite* addDoctorCap(Sprite* head, int cap) {
  Sprite* c = Sprite::create("doctor dressup/caps/" + std::to_string(cap) + ".png");
  c->setPosition(doctorCapOffset());
  head->addChild(c, 0);
  return c;
}

void startBlink(Node* eyes, float delay, float hold) {
  eyes->runAction(repeatForever(sequence({delayTime(delay), fadeIn(0.05f), delayTime(hold), fadeOut(0.03f)})));
}

void startHeadRocking(Node* head) {
  head->runAction(repeatForever(sequence({delayTime(3), rotateTo(0.5f, 3), delayTime(1), rotateTo(0.3f, 0),
                                          delayTime(3), rotateTo(0.5f, -3), delayTime(1), rotateTo(0.3f, 0),
                                          delayTime(1)})));
}

}  // namespace frame
