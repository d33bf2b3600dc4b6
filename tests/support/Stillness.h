#pragma once
// How long the screen stands still: frame by frame, the drawn state of every picture on
// screen (its place, size, turn, opacity and frame) against the state at the start of the
// present still stretch. Pictures that move on their own whatever the child does — the
// drifting clouds, the twinkling stars, the doctor figure's blink and rocking head — are
// left out, and so are the labels (a ticking timer tells nothing of what to touch), so a
// stretch counts as still unless a picture that could tell the child something changes.
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"

namespace stillness {

// The pictures that move on their own.
const std::vector<std::string>& ambientPictures();

struct Longest {
  double seconds = 0;  // the longest still stretch seen
  double endsAt = 0;   // game time at its end
};

class Watch {
 public:
  // Scenes where a still screen is what the child is meant to watch are not measured.
  explicit Watch(std::vector<std::string> watchScenes = {});
  void afterFrame(Harness& h);
  // The longest stretch per scene class (the scene on top).
  const std::map<std::string, Longest>& longest() const { return longest_; }
  double longestIn(const std::string& scene) const;

 private:
  struct Drawn {
    engine::Affine world;
    int opacity;
    engine::Rect frame;
    const void* texture;
  };
  std::vector<std::string> watchScenes_;
  std::map<engine::Sprite*, Drawn> start_;
  std::string scene_;
  long since_ = -1;  // frame at which the present stretch began; -1: none
  std::map<std::string, Longest> longest_;
};

}  // namespace stillness
