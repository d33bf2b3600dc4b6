#pragma once
// What of a picture the child can see: its drawn pixels (alpha of its PNG) that lie on
// the screen, inside every clip around it (scroll views, the x-ray scope) and under no
// opaque picture drawn after it. Measured from the node tree and the pictures' alpha,
// the way the renderer draws them, without rendering.
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"

namespace layoutcheck {

// A picture that matters in a scene (a target, a tool, a button, a cue).
struct Row {
  const char* scene;    // class name of the scene on top
  const char* picture;  // as the scene loads it
  double allowed;       // the part of its drawn pixels that may be off screen, clipped or covered
  // Only part of the picture matters: the name of an exported box (x0 y0 x1 y1 in the
  // picture's own points, origin bottom-left).
  const char* part = nullptr;
  // Measured at every moment it is shown, moving or not (a picture that seldom or never
  // comes to rest: a jumping hero, tiles passing, a pulsing button).
  bool moving = false;
  // While moving, it may pass behind this picture, or over the screen's edge, on a path
  // the game's design fixes (the jumping hero's arc under the score bar, tiles leaving and
  // coming back through stations off the screen); at rest it holds to `allowed` all the same.
  const char* passesBehind = nullptr;
  bool passesEdge = false;
};

// How much of one sprite's drawing is hidden at one moment.
struct Hidden {
  int drawn = 0;      // samples of drawn pixels (every 2 points)
  int onScreen = 0;   // of those, on the screen and inside the clips
  int covered = 0;    // of those on screen, under a later opaque picture
  std::string coveredBy;  // the picture covering most of them
  std::map<std::string, int> under;  // covered samples by the picture covering them
  double fraction() const { return drawn ? double(drawn - onScreen + covered) / drawn : 0; }
};

// Every picture of the running scene in drawing order, with where it is drawn.
struct Drawn {
  engine::Sprite* sprite;
  engine::Affine world;
  engine::Rect clip;  // the screen, narrowed by the clips around it
  size_t subtreeEnd;  // index past its last descendant
  bool hides = true;  // it counts as covering what lies under it
  // It is laid over the scene to be seen instead of it: what lies under it is not meant to
  // be seen meanwhile and is left out of the measure.
  bool overlay = false;
};
std::vector<Drawn> drawingOrder(engine::Node* root);

// How much of drawing[i] (or of its part, a box in its own points) is hidden, by the
// pictures drawn after it that hide; its pixels under a later overlay are not counted.
Hidden measure(const std::vector<Drawn>& drawing, size_t i, const engine::Rect* part = nullptr);

// The worst moment seen for one row.
struct Worst {
  double fraction = 0, time = 0;
  std::string why;
  int moments = 0;  // moments it was measured at
  int inMotion = 0; // of those, moments while moving (a moving row)
};

// Watches a play: every 0.25 s of game time, each row's pictures that are shown (visible,
// opacity from 128, some of it on screen) and at rest (placed as in the frame before: a
// picture sliding in or flying is measured once it stops; a moving row's at every moment)
// are measured, and the worst moment of each row kept. Only pictures at rest hide what lies under them (a tool
// carried or a piece flying passes over things for a moment), and not the pictures
// `onPurpose` that are laid over the scene to be seen instead of it (a countdown, a
// results panel, a lock's cover).
class Watch {
 public:
  Watch(std::vector<Row> rows, std::vector<std::string> onPurpose);
  void afterFrame(Harness& h);
  const std::vector<Row>& rows() const { return rows_; }
  const Worst& worst(size_t row) const { return worst_[row]; }

 private:
  std::vector<Row> rows_;
  std::vector<std::string> onPurpose_;
  std::vector<Worst> worst_;
  std::vector<engine::Rect> parts_;
  std::vector<bool> hasPart_;
  std::map<engine::Sprite*, engine::Affine> before_;
};

}  // namespace layoutcheck
