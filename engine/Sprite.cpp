/*
 * Builds picture nodes and frame animations. Both ways of choosing a picture, by file or by frame,
 * end in setSpriteFrame, which stores the frame that draw later hands to the renderer.
 */
#include "engine/Sprite.h"

namespace engine {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite* Sprite::create(const std::string& file) {
  auto* s = new Sprite();
  s->setTexture(file);
  s->autorelease();
  return s;
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
  auto* s = new Sprite();
  s->setSpriteFrame(frame);
  s->autorelease();
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(name));
}

void Sprite::setTexture(const std::string& file) {
  file_ = file;
  SpriteFrame f;
  f.texture = TextureCache::instance().get(file);
  // The rect spans the whole texture, so a 64x32 picture becomes one 64x32 frame.
  f.rect = Rect(0, 0, f.texture->size().width, f.texture->size().height);
  f.name = file;
  setSpriteFrame(f);
}

// Resets the content size to the frame's, replacing any set earlier; file_ is untouched, so
// getFile() still names the last file given to setTexture.
void Sprite::setSpriteFrame(const SpriteFrame& frame) {
  frame_ = frame;
  setContentSize(frame.rect.size);
}

void Sprite::draw(Renderer& r, const Affine& transform) {
  // A sprite made by the bare constructor has no texture until one is set.
  if (!frame_.texture) return;
  r.drawTexture(frame_.texture.get(), frame_.rect, size_, transform, opacity_, flipX_, blend_, r_, g_, b_);
}

Animation* Animation::create(std::vector<SpriteFrame> frames, float delayPerUnit) {
  auto* a = new Animation();
  // The by-value list is moved, so the frames aren't copied again.
  a->frames_ = std::move(frames);
  a->delay_ = delayPerUnit;
  a->autorelease();
  return a;
}

}  // namespace engine
