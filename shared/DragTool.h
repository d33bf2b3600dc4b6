#pragma once
// One instrument the player drags from the tray to a target: its tray picture, the
// instrument, the point that must reach the target (its tip), its home, the step flag
// that opens it, and the finger's hold (tag 1 on the instrument, the scenes' convention).
// Each instrument of an examination or a treatment is one DragTool with its own numbers
// and success test; what happens around a pick, a grab, a placing or a release (faces,
// rings, bar, sounds) stays with the scene's steps.
#include <functional>
#include <vector>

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
    probeMeets,    // the probe (`tip`, a node beside the instrument) is put at the finger
                   // plus `probeOffset`; its box meets the target's box
  };
  // Where a released instrument goes while its step is still open.
  enum class Return {
    glideHome,        // moves home in 0.5 s and stays shown
    homeAndToTray,    // moves home in 0.5 s, hides there; the tray picture shows again
    stays,            // stays where it was let go
    tripClosed,       // the step flag (and `backFlag`) are lowered, it moves home in 0.5 s,
                      // then `atHome` runs (which opens them again)
  };
  enum class Drag { notHeld, moved, placed };

  engine::Sprite* trayPicture = nullptr;  // null when nothing stands for it on the tray
  engine::Sprite* instrument = nullptr;
  engine::Node* tip = nullptr;            // for tipOnTarget and probeMeets
  engine::Vec2 home{};
  bool* step = nullptr;                   // the step flag that opens it
  Ready ready = Ready::opaqueAtHome;
  bool grabNeedsFinger = true;            // the finger must be on the instrument
  bool grabNeedsStep = true;
  Success success = Success::tipOnTarget;
  Return back = Return::homeAndToTray;

  bool stepOpen() const { return step && *step; }
  bool held() const { return instrument && instrument->getTag() == 1; }
  // Takes the instrument in the finger at P when it may be taken; true when it was. The
  // finger may be anywhere on the instrument's touch area (shared/TouchArea.h: its drawn
  // box, grown for small fingers, stopping half-way to `neighbours`).
  bool grab(engine::Vec2 p, const std::vector<const engine::Node*>& neighbours = {});
  // A held instrument of an open step follows the finger to P, then the success test
  // against `target` (null: never reached), with the tip's, the instrument's or the
  // probe's touch area. The hold stays while the finger is down, wherever it goes.
  Drag drag(engine::Vec2 p, engine::Node* target);
  // Lets go; a still-open step (or a raised `backFlag`) sends the instrument back. False
  // when it was not held.
  bool release();

  // ---- Treatment instruments. The fields below keep their defaults in the examinations.
  // A treatment instrument stands in for its tray picture (a working copy) and is taken
  // from the tray first: `pick` takes the tray picture when it is shown at full opacity
  // and under the finger (opacity 100 is a greyed-out step, 0 a picture already taken).
  bool pickNeedsStep = true;    // false: the pick is tried on every touch (it may open the step)
  int takenTrayOpacity = 0;     // the tray picture's opacity once taken
  bool takenTrayHides = false;  // the taken tray picture also hides and the instrument shows
  // A grab stops the instrument (a pulse, a trip home; scale 1) and the pending return of a
  // taken tray picture: taken again on its way home it stays in the hand, the tray empty.
  bool grabStops = false;
  // A held instrument that a success put away transparent (its step still open) no longer
  // follows the finger.
  bool followsOnlyShown = false;
  engine::Vec2 probeOffset{};         // for probeMeets
  bool* backFlag = nullptr;           // when set, it decides whether a release sends it back
  std::function<void()> atHome{};     // for tripClosed

  // Takes the tray picture at P: its actions stopped, scale 1, `takenTrayOpacity`; the
  // instrument at full opacity. True when it was taken.
  bool pick(engine::Vec2 p, const std::vector<const engine::Node*>& neighbours = {});
  // Sends the instrument back as `back` says, held or not (a step that ends with the
  // instrument still out).
  void sendBack();
};

}  // namespace frame
