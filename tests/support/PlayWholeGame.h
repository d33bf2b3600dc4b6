#pragma once
// The whole game from a fresh install by real input: the title, the map, the dress-up
// room, the three mini-games passed, the three cases cured, the medication room, the
// celebration and the replay button's map. Fatal failures name the step; call through
// ASSERT_NO_FATAL_FAILURE.
#include "tests/support/Harness.h"

namespace play {

void wholeGame(Harness& h);

}  // namespace play
