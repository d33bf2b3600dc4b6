#pragma once
// The three patient cases as one table: who walks into the dialogue and what is said,
// which examination and treatment the dialogue pushes, where the x-ray finding lies,
// which map entry opens the case and which mini-game gates it. Scenes look the case up
// here by `SelectionStatics::selectedPart` instead of comparing numbers.
#include "shared/Layout.h"

namespace engine {
class Scene;
}

namespace cases {

using SceneFactory = engine::Scene* (*)();

struct Case {
  int part;                  // `SelectionStatics::selectedPart` while it is played; 0 for `noCase`
  const int* gate;           // its mini-game's pass flag, `SelectionStatics::minigameN`
  SceneFactory miniGame;     // what the map opens until the gate is 1
  const char* patient;       // the patient's picture in the dialogue
  const char* cry;           // played as the patient walks in
  const char* complaint;     // the patient's first line
  const char* reply;         // the doctor's answer
  const char* diagnosis;     // typed as the examination opens
  SceneFactory examination;  // pushed by the dialogue with the diagnosis
  SceneFactory treatment;    // pushed by the dialogue once the examination returned
  SceneFactory surgery;      // the organ scene between incision and stitches; null: none
  frame::Spot finding;       // the marker of the x-ray finding in the scope layer
  const char* patientWell;   // the patient's picture in the dialogue's thanks, cured
  const char* theatreFace;   // laid over the incision's and stitching's face; null: the drawn boy's
  const char* theatreBeaming;  // the stitching's face once the bandage is on

  // The map entry (tag) that opens the case; it unlocks the entry after it.
  int mapEntry() const { return part - 1; }
};

// The heart, ear and lung patients, in the order of their map entries.
extern const Case patients[3];

// What the scenes use when no patient is selected: the heart patient's picture, lines,
// examination and finding with the girl's cry and the ear treatment, and no surgery (the
// incision and the stitches then log and go on to the heart).
extern const Case noCase;

// The row of a patient's part (2 heart, 3 ear, 4 lung), or null for any other part.
const Case* patient(int part);
// The row of a part, `noCase` when it is no patient's.
const Case& caseFor(int part);
// The row of `SelectionStatics::selectedPart`.
const Case& currentCase();

}  // namespace cases
