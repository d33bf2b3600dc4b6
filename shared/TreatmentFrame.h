#pragma once
// What the surgical treatment scenes share: the tray, the white turning drop-target rings,
// the completion burst and the leaving flag; the pair operations on a pair of rings (the
// examinations' frame uses them too); and a tray pulse that leaves a pending return to the
// tray alone. Their instruments are frame::DragTool.
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shared/DragTool.h"

namespace frame {

// A pair of target rings: turning (one turn a second, A forward, B backward), shown or
// hidden, moved together. A null ring is left alone.
void spinRings(engine::Sprite* ringA, engine::Sprite* ringB);
void showRings(engine::Sprite* ringA, engine::Sprite* ringB, bool visible);
void moveRings(engine::Sprite* ringA, engine::Sprite* ringB, engine::Vec2 p);

// A treatment scene derives from this beside its scene base; its layout table fills the
// pictures (a treatment without rings leaves them null, and the ring calls do nothing).
struct TreatmentFrame {
  engine::Sprite* tray = nullptr;
  // The pair of rings: "common/w1.png" turning forward, "common/w2.png" backward, one turn
  // a second.
  engine::Sprite* targetRingA = nullptr;
  engine::Sprite* targetRingB = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;
  // An exit has begun: the scene is going away and takes no further input or exit.
  bool leaving = false;

  // The pair operations on this scene's rings; the turning starts once, after the layout
  // placed them.
  void spinRings() { frame::spinRings(targetRingA, targetRingB); }
  void showRings(bool visible) { frame::showRings(targetRingA, targetRingB, visible); }
  void moveRings(engine::Vec2 p) { frame::moveRings(targetRingA, targetRingB, p); }
  // The pick of a tool's tray picture at P (DragTool::pick) with the click it plays.
  bool takeFromTray(DragTool& tool, engine::Vec2 p);
  // Restarts the completion burst at P and plays its sparkle.
  void burstAt(engine::Vec2 p);
  // Begins an exit: false when one has already begun.
  bool leave();
};

// Shows the hint hand "common/hand.png" with its fingertip tapping at `target`. The
// fingertip lies 114 right of and 110 below the picture's centre, so the hand reaches in
// from the upper left; `fromRight` mirrors it (for a target near the left edge).
void pointAt(engine::Sprite* hand, engine::Vec2 target, bool fromRight = false);

// A tray pulse that replaces only an earlier pulse of this kind and leaves the picture's
// other actions running, so a pending return to the tray still happens.
void pulseKeepingReturn(engine::Node* trayPicture, float scale, float seconds);

}  // namespace frame
