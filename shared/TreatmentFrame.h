#pragma once
// Pieces the surgical treatment scenes share: the white turning drop-target rings, the
// tray pick test, the trip of a working copy back to its tray picture, and a tray pulse
// that leaves that trip alone.
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace frame {

// The pair of rings ("common/w1.png" turning forward, "common/w2.png" backward, one turn
// a second) at `at`, z 0, shown or hidden.
void buildWoundRings(engine::Layer* layer, engine::Vec2 at, bool visible, engine::Sprite*& ringA,
                     engine::Sprite*& ringB);
// Starts the pair's turning (rings placed by a layout table).
void spinRings(engine::Sprite* ringA, engine::Sprite* ringB);
void showRings(engine::Sprite* ringA, engine::Sprite* ringB, bool visible);
void moveRings(engine::Sprite* ringA, engine::Sprite* ringB, engine::Vec2 p);

// A tray picture can be picked when it is shown at full opacity and its box holds P.
bool pickable(engine::Node* trayPicture, engine::Vec2 p);
// The tray picture is taken: transparent, its pulse stopped, scale 1; the working copy
// shows at full opacity.
void takeFromTray(engine::Node* trayPicture, engine::Node* tool);
// A released working copy goes home in 0.5 s and turns transparent there; its tray
// picture shows again 0.5 s later.
void returnToTray(engine::Node* tool, engine::Vec2 home, engine::Node* trayPicture);
// A working copy grabbed again on its way home: the trip and the tray picture's return
// are cancelled, so the copy stays in the hand and the tray stays empty.
void cancelReturn(engine::Node* tool, engine::Node* trayPicture);

// A tray pulse that replaces only an earlier pulse of this kind and leaves the picture's
// other actions running, so a pending return to the tray still happens.
void pulseKeepingReturn(engine::Node* trayPicture, float scale, float seconds);

}  // namespace frame
