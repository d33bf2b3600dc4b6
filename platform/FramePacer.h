#pragma once
// Real time into whole game steps of 1/60 s. The remainder carries over to the next
// frame; after a stall (a busy machine, a page in the background) at most a quarter
// second is caught up, so the game never races to make up lost time.
#include <algorithm>

namespace platform {

class FramePacer {
 public:
  static constexpr double kStep = 1.0 / 60;
  // The steps due after `elapsed` more seconds of real time.
  int due(double elapsed) {
    pending_ = std::min(pending_ + std::max(0.0, elapsed), kMaxCatchUp);
    int steps = static_cast<int>((pending_ + 1e-9) / kStep);
    pending_ = std::max(0.0, pending_ - steps * kStep);
    return steps;
  }
  void reset() { pending_ = 0; }

 private:
  static constexpr double kMaxCatchUp = 0.25;
  double pending_ = 0;
};

}  // namespace platform
