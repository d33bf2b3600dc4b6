#pragma once
// The base of the scenes that share the title's class: the window size read at set-up,
// the background picture, and placing pictures at fractions of the window.
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace frame {

class SceneBase : public engine::Layer {
 public:
  engine::Size screenSize;
  engine::Sprite* background = nullptr;

  // Position (a w, b h); the product in double precision, stored in single precision.
  engine::Vec2 at(double a, double b) const;
  // A sprite added to `parent` (this layer when null) at (a w, b h).
  engine::Sprite* addPicture(const char* file, double a, double b, int z = 0, engine::Node* parent = nullptr);
};

}  // namespace frame
