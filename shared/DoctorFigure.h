#pragma once
// The dressed doctor shown by the dialogue, dress-up, medication and celebration
// scenes: the same parts and animations everywhere, placed by each scene.
#include <utility>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace frame {

struct DoctorPlacement {
  engine::Vec2 body, head, shoes, trousers, coat;
};

// The scene members that keep a figure's parts; a part without a member is not kept.
template <class S>
struct DoctorMembers {
  engine::Sprite* S::*body = nullptr;
  engine::Sprite* S::*head = nullptr;
  engine::Sprite* S::*eyesClosed = nullptr;
  engine::Sprite* S::*hair = nullptr;
  engine::Sprite* S::*cap = nullptr;
  engine::Sprite* S::*shoes = nullptr;
  engine::Sprite* S::*trousers = nullptr;
  engine::Sprite* S::*coat = nullptr;
};

struct DoctorFigure {
  engine::Sprite* body = nullptr;
  engine::Sprite* head = nullptr;
  engine::Sprite* eyesClosed = nullptr;  // child of the head
  engine::Sprite* hair = nullptr;        // child of the head
  engine::Sprite* cap = nullptr;         // child of the head; null when built without one
  engine::Sprite* shoes = nullptr;
  engine::Sprite* trousers = nullptr;
  engine::Sprite* coat = nullptr;

  // Hands each part to the scene member named for it.
  template <class S>
  void keepIn(S& scene, const DoctorMembers<S>& m) const {
    const std::pair<engine::Sprite* S::*, engine::Sprite*> parts[] = {
        {m.body, body}, {m.head, head},   {m.eyesClosed, eyesClosed}, {m.hair, hair},
        {m.cap, cap},   {m.shoes, shoes}, {m.trousers, trousers},     {m.coat, coat}};
    for (const auto& [member, part] : parts)
      if (member) scene.*member = part;
  }
};

// The doctor's places in the dress-up and medication rooms, `drop` points lower (the
// celebration stands it 100 points lower); the head's children keep their offsets.
DoctorPlacement roomDoctorPlacement(engine::Size window, float drop = 0);
// Adds body, head (with closed eyes and hair), shoes, trousers and coat to the layer at
// z 0 in that order. `cap` 0 builds no cap; otherwise the cap is added to the head last
// (call addDoctorCap after the scene's own additions when its order differs).
DoctorFigure buildDoctorFigure(engine::Layer* layer, const DoctorPlacement& at, int coat, int cap);
// The figure at the rooms' place, `drop` points lower, in the coat and cap chosen in the
// dress-up room.
DoctorFigure buildDressedDoctor(engine::Layer* layer, engine::Size window, float drop = 0);
// Cap picture `cap` on the head at its place.
engine::Sprite* addDoctorCap(engine::Sprite* head, int cap);

// Blink forever: delay, fade-in 0.05 s, delay `hold` (0.2 s), fade-out 0.03 s.
void startBlink(engine::Node* eyesClosed, float delay, float hold = 0.2f);
// Head rocking forever: 3°, back, −3°, back, with its pauses.
void startHeadRocking(engine::Node* head);

}  // namespace frame
