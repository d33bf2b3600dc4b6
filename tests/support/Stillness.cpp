/*
 * Measures how long the picture on screen stays unchanged. On each call, afterFrame gathers the
 * visible, non-ambient sprites and compares them with the snapshot taken when the present stretch
 * began. A difference makes the new state the next snapshot; otherwise the scene's record grows if
 * this stretch is its longest. Transitions and the scenes given to the constructor break a stretch
 * and leave no snapshot to compare with.
 */
#include "tests/support/Stillness.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "tests/support/Features.h"
#include "tests/support/LayoutCheck.h"

using engine::Sprite;

namespace stillness {

namespace {

constexpr float kMoved = 0.5f;   // design points a picture must move to count
constexpr float kTurned = 0.01f; // change of a transform's matrix entries that counts
constexpr int kFaded = 3;        // opacity steps that count

// Looks at the sprite and all its ancestors, so parts attached to a listed picture are left out
// along with it.
bool ambient(Sprite* s) {
  const auto& names = ambientPictures();
  for (engine::Node* n = s; n; n = n->getParent())
    if (auto* picture = dynamic_cast<Sprite*>(n);
        picture && std::find(names.begin(), names.end(), play::pictureOf(picture)) != names.end())
      return true;
  return false;
}

bool same(const engine::Affine& a, const engine::Affine& b) {
  return std::fabs(a.a - b.a) < kTurned && std::fabs(a.b - b.b) < kTurned && std::fabs(a.c - b.c) < kTurned &&
         std::fabs(a.d - b.d) < kTurned && std::fabs(a.tx - b.tx) < kMoved && std::fabs(a.ty - b.ty) < kMoved;
}

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
         a.size.height == b.size.height;
}

}  // namespace

const std::vector<std::string>& ambientPictures() {
  static const std::vector<std::string> names = {
      "HitMiniGame/clouds.png",           "jumpingGame/clouds.png",
      "FindDifference/star 1.png",        "FindDifference/star 2.png",
      "doctor dressup/character/face.png",  // the rocking head, with its hair, eyes and cap
  };
  return names;
}

Watch::Watch(std::vector<std::string> watchScenes) : watchScenes_(std::move(watchScenes)) {}

double Watch::longestIn(const std::string& scene) const {
  auto it = longest_.find(scene);
  return it == longest_.end() ? 0 : it->second.seconds;
}

void Watch::afterFrame(Harness& h) {
  engine::Director& director = engine::Director::instance();
  const std::string scene = h.top();
  const bool measured = !director.isInTransition() &&
                        std::find(watchScenes_.begin(), watchScenes_.end(), scene) == watchScenes_.end();
  std::map<Sprite*, Drawn> now;
  if (measured) {
    const engine::Rect screen(0, 0, 640, 960);
    for (const layoutcheck::Drawn& d : layoutcheck::drawingOrder(director.getRunningScene())) {
      Sprite* s = d.sprite;
      const engine::Size size = s->getContentSize();
      // Skips sprites that are fully transparent or whose transformed box misses the 640 x 960
      // screen.
      if (s->getOpacity() == 0 || !d.world.applyRect(engine::Rect(0, 0, size.width, size.height)).intersectsRect(screen) ||
          ambient(s))
        continue;
      now[s] = {d.world, s->getOpacity(), s->getSpriteFrame().rect, s->getTexture()};
    }
  }
  // With equal counts, finding every present sprite in start_ also proves that none has gone.
  bool still = measured && scene == scene_ && since_ >= 0 && now.size() == start_.size();
  for (auto it = now.begin(); still && it != now.end(); ++it) {
    auto was = start_.find(it->first);
    still = was != start_.end() && was->second.texture == it->second.texture &&
            same(was->second.world, it->second.world) && std::abs(was->second.opacity - it->second.opacity) < kFaded &&
            sameRect(was->second.frame, it->second.frame);
  }
  // The snapshot stays that of the first frame, so slow drift adds up: at 0.2 points a frame, the
  // third frame is 0.6 away, past kMoved, and ends the stretch.
  if (!still) {
    start_ = std::move(now);
    scene_ = scene;
    since_ = measured ? h.frameCount() : -1;
    return;
  }
  Longest& l = longest_[scene];
  const double seconds = (h.frameCount() - since_) * Harness::kStep;
  if (seconds > l.seconds) l = {seconds, h.frameCount() * Harness::kStep};
}

}  // namespace stillness
