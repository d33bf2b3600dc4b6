#pragma once
// One instrument the player drags from the tray to a target: its tray picture, the
// instrument, the point that must reach the target (its tip), its home, the step flag
// that opens it, and the finger's hold (tag 1 on the instrument, the scenes' convention).
// Each instrument of an examination is one DragTool with its own numbers and success
// test; what happens around a grab, a placing or a release (faces, rings, bar, sounds)
// stays with the scene's steps.
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace frame {

struct DragTool {
  // When the instrument may be taken.
  enum class Ready {
    opaqueAtHome,  // shown at full opacity and not on its way home
    opaque,        // shown at full opacity (a trip home may be cut short)
    visible,       // visible (an instrument that never fades)
  };
  // What counts as reaching the target.
  enum class Success {
    tipOnTarget,   // the target's position lies in the tip's box
    boxesMeet,     // the instrument's box meets the target's box
    anyMove,       // the first move after the grab
  };
  // Where a released instrument goes while its step is still open.
  enum class Return {
    glideHome,        // moves home in 0.5 s and stays shown
    homeAndToTray,    // moves home in 0.5 s, hides there; the tray picture shows again
    stays,            // stays where it was let go
  };
  enum class Drag { notHeld, moved, placed };

  engine::Sprite* trayPicture = nullptr;  // null when nothing stands for it on the tray
  engine::Sprite* instrument = nullptr;
  engine::Node* tip = nullptr;            // for tipOnTarget
  engine::Vec2 home;
  bool* step = nullptr;                   // the step flag that opens it
  Ready ready = Ready::opaqueAtHome;
  bool grabNeedsFinger = true;            // the finger must be on the instrument
  bool grabNeedsStep = true;
  Success success = Success::tipOnTarget;
  Return back = Return::homeAndToTray;

  bool stepOpen() const { return step && *step; }
  bool held() const { return instrument && instrument->getTag() == 1; }
  // Takes the instrument in the finger at P when it may be taken; true when it was.
  bool grab(engine::Vec2 p);
  // A held instrument of an open step follows the finger to P, then the success test
  // against `target` (null: never reached).
  Drag drag(engine::Vec2 p, engine::Node* target);
  // Lets go; a still-open step sends the instrument back. False when it was not held.
  bool release();
};

}  // namespace frame
