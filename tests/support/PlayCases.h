#pragma once
// Plays a patient's case from its dialogue to the map by real input: the examination the
// dialogue pushes, the treatment chain after it, the thanks and the map button. Fatal
// failures name what was awaited; call through ASSERT_NO_FATAL_FAILURE.
#include "tests/support/Harness.h"

namespace play {

// Case 2: the chest examination, the incision, the heart operation and the stitching.
void heartCaseFromDialogue(Harness& h);

// Case 3: the ear examination and the ear treatment.
void earCaseFromDialogue(Harness& h);

// Case 4: the lung examination, the incision, the lung treatment and the stitching.
void lungCaseFromDialogue(Harness& h);

// From the dialogue's thanks: the map button, and the map after its cross-fade.
void thanksToMap(Harness& h);

}  // namespace play
