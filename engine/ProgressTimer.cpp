/*
 * Draws the part of a sprite's picture that a percentage uncovers, as one textured quad. create()
 * retains the sprite and copies its size once; draw() then takes the box from visibleRect() and
 * cuts the matching piece out of the sprite's current frame.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* p = new ProgressTimer();
  p->sprite_ = sprite;
  if (sprite) {
    sprite->retain();
    p->setContentSize(sprite->getContentSize());
  }
  p->autorelease();
  return p;
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::visibleRect() const {
  float a = percentage_ / 100.0f;
  float w = size_.width, h = size_.height;
  // Fraction of each axis shown, and where it starts.
  float ex = 1 - rate_.x * (1 - a), ey = 1 - rate_.y * (1 - a);
  // At 25 percent with rate 1 and width 200, ex is 0.25, a strip 50 wide. Midpoint 0 starts it at
  // 0, midpoint 1 at 150.
  float x0 = midpoint_.x * (1 - ex), y0 = midpoint_.y * (1 - ey);
  return Rect(x0 * w, y0 * h, ex * w, ey * h);
}

void ProgressTimer::draw(Renderer& r, const Affine& transform) {
  if (!sprite_ || !sprite_->getTexture()) return;
  Rect vis = visibleRect();
  if (vis.size.width <= 0 || vis.size.height <= 0) return;
  const SpriteFrame& f = sprite_->getSpriteFrame();
  float w = size_.width, h = size_.height;
  if (w <= 0 || h <= 0) return;
  // Texture rectangle matching the visible box (texture v runs downwards).
  float fx = vis.minX() / w, fw = vis.size.width / w;
  // With only the bottom quarter visible, maxY is h / 4 and the texture piece starts 0.75 down the
  // frame.
  float fyTop = 1 - vis.maxY() / h, fh = vis.size.height / h;
  Rect tr(f.rect.minX() + fx * f.rect.size.width, f.rect.minY() + fyTop * f.rect.size.height,
          fw * f.rect.size.width, fh * f.rect.size.height);
  r.drawTexture(f.texture.get(), tr, vis.size, transform, static_cast<uint8_t>(opacity_), sprite_->isFlippedX(),
                Blend::Normal, 255, 255, 255, vis.minX(), vis.minY());
}

}  // namespace engine
