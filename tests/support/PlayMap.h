#pragma once
// Reusable steps through the selection map and the dress-up room, played by real input
// at the nodes' places. Each step returns false when the game did not get where it
// should, so a caller can stop with a clear message.
#include "engine/Geometry.h"
#include "tests/support/Harness.h"

class DressUpScene;
class SelectionScene;

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace playmap {

// On the title: taps play and waits out the cross-fade to the map.
bool openMapFromTitle(Harness& h);
// Puts the map on in place of the running scene at once (a fade of 0 s) and runs one frame.
void showMap(Harness& h);

// The centre of map entry `tag` on screen, found by its tag; (−1, −1) when the map
// does not run or has no such entry.
engine::Vec2 mapEntryPoint(Harness& h, int tag);
// Taps map entry `tag` and waits out the zoom: true when another scene runs afterwards.
bool tapMapEntry(Harness& h, int tag);

// How many of map entry `tag`'s stars show fully.
int starsShown(SelectionScene* map, int tag);
// The entry the map pulses squeezes below its resting width of 0.7 within a second.
bool pulses(Harness& h, SelectionScene* map, int tag);

// Dress-up room steps. Each waits until the room answers the step.
// A list button: waits for the buttons and the panel, taps it, waits for the items.
bool openCoatList(Harness& h);
bool openCapList(Harness& h);
// Taps item `n` of the shown list, scrolling it into the window first when it lies
// outside, and waits for the piece to land on the doctor.
bool chooseCoat(Harness& h, int n);
bool chooseCap(Harness& h, int n);
// Taps the tick: true when the map runs afterwards.
bool pressTick(Harness& h);
// Coat list, coat `coat`, cap list, cap `cap`, tick: true when back on the map.
bool playDressUp(Harness& h, int coat = 1, int cap = 1);

// A list's window on screen, in design points.
engine::Rect listWindow(engine::ScrollView* list);
// Drags a list by `dy` points without a fling: the finger rests before it lifts.
void scrollList(Harness& h, engine::ScrollView* list, float dy);

}  // namespace playmap
