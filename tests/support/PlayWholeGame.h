#pragma once
// The whole game from a fresh install by real input: the title, the map, the dress-up
// room, the three mini-games passed, the three cases cured, the medication room, the
// celebration and the replay button's map. Fatal failures name the step; call through
// ASSERT_NO_FATAL_FAILURE.
#include <string>
#include <vector>

#include "tests/support/Harness.h"

namespace play {

void wholeGame(Harness& h);

// Watches the top of the stack: when each scene class first came up and how long it
// stayed; marks one screenshot per scene class at its first visit, at the moment its
// picture tells most (the gallery's pictures).
struct GalleryVisits {
  struct Visit {
    std::string scene;
    long from, to;
  };
  std::vector<Visit> all;
  std::vector<long> facesShown;  // frames at which the pattern game's faces all stand in full view
  void watch(Harness& h);
  // The pattern game is shot while a pattern waits for its answer, at or after its moment.
  long tellingFrame(const Visit& v, long at) const;
  // Shots named `prefix` + scene + ".png".
  void markShots(Harness& h, const std::string& prefix = "") const;
};

}  // namespace play
