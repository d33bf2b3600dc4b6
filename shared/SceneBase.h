#pragma once
// The base of the scenes that share the title's class: the window size read at set-up,
// the background picture, and positions at fractions of the window (layout tables place
// the pictures).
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
};

}  // namespace frame
