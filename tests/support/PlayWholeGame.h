#pragma once
// The whole game from a fresh install by real input: the title, the map, the dress-up
// room, the three mini-games passed, the three cases cured, the medication room and the
// celebration, then the replay button's map. Shared by the tests that watch that play.
#include "tests/support/Harness.h"

namespace play {

// Plays it all from the title's first frame; fatal failures stop it where it went wrong.
void wholeGame(Harness& h);

}  // namespace play
