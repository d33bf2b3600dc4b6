#pragma once
// The dressed doctor shown by the dialogue, dress-up, medication and celebration
// scenes: the same parts and animations everywhere, placed by each scene.
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace frame {

struct DoctorPlacement {
  engine::Vec2 body, head, shoes, trousers, coat;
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
};

// Adds body, head (with closed eyes and hair), shoes, trousers and coat to the layer at
// z 0 in that order. `cap` 0 builds no cap; otherwise the cap is added to the head last
// (call addDoctorCap after the scene's own additions when its order differs).
// The doctor's places in the dress-up and medication rooms, `drop` points lower (the
// celebration stands it 100 points lower); the head's children keep their offsets.
DoctorPlacement roomDoctorPlacement(engine::Size window, float drop = 0);
DoctorFigure buildDoctorFigure(engine::Layer* layer, const DoctorPlacement& at, int coat, int cap);
engine::Sprite* addDoctorCap(engine::Sprite* head, int cap);
// Child offsets inside the head, fractions of the window size.
engine::Vec2 doctorEyesOffset();
engine::Vec2 doctorHairOffset();
engine::Vec2 doctorCapOffset();

// Blink forever: delay, fade-in 0.05 s, delay `hold` (0.2 s), fade-out 0.03 s.
void startBlink(engine::Node* eyesClosed, float delay, float hold = 0.2f);
// Head rocking forever: 3°, back, −3°, back, with its pauses.
void startHeadRocking(engine::Node* head);

}  // namespace frame
