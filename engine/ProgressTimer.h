#pragma once
// A bar-type progress indicator: shows the part of a sprite's picture that the
// percentage uncovers, growing from the midpoint along the axes of the change rate.
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  Sprite* getSprite() const { return sprite_; }
  // 0..100.
  void setPercentage(float p);
  float getPercentage() const { return percentage_; }
  // (0, 0) grows from the left/bottom edge; (1, 1) from the right/top edge.
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 getMidpoint() const { return midpoint_; }
  // 1 on an axis: that axis grows with the percentage; 0: it is always full.
  void setBarChangeRate(Vec2 r) { rate_ = r; }
  Vec2 getBarChangeRate() const { return rate_; }
  // The visible part in the node's own space.
  Rect visibleRect() const;

  void draw(Renderer& r, const Affine& transform) override;

 private:
  ProgressTimer() { anchor_ = {0.5f, 0.5f}; }
  Sprite* sprite_ = nullptr;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
};

}  // namespace engine
