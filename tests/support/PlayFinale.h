#pragma once
// Plays the medication room and the celebration by real input: each finger is aimed at
// the medicine or card as the pictures draw them (the generator's exported places).
// Each step returns false when the game did not get where it should.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/Harness.h"

class MedicationScene;

namespace playfinale {

// A player who has cured all three patients: "level" 4 and every mini-game passed.
Harness::Config allCured();

// A number list the picture generator exported (.geometry); empty when it has none.
std::vector<double> geometry(const std::string& name);
engine::Vec2 geometryPoint(const std::string& name);

// Where medicine n (1..9) rests on the table, and where order card k (1..3) rests.
engine::Vec2 medicinePoint(int n);
engine::Vec2 cardPoint(int k);

// The medicine card k (1..3) asks for now, read from the hint it shows (the hint picture
// at full opacity on it); 0 when it shows none (the card is complete).
int shownOnCard(MedicationScene* room, int k);

// Waits until a medicine can be picked up (at most `maxSeconds`).
bool waitForPicking(Harness& h, double maxSeconds = 3);
// Picks medicine n where it rests and drags it onto card k in `seconds` (past the right
// of the other cards), then lifts the finger. True when the card took it.
bool giveMedicine(Harness& h, int n, int k, double seconds = 0.3);
// From the room's entry: each card given what it shows until it shows nothing, then the
// next button. True when the celebration runs.
bool playMedication(Harness& h);

// On the map with "level" 4: opens the medication room (entry 4) and plays it through to
// the celebration.
bool playFinale(Harness& h);
// In the celebration: taps the replay button; true when the map runs.
bool pressReplay(Harness& h);

}  // namespace playfinale
