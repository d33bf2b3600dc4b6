#pragma once
// A picture node: a whole picture file, or one frame of a frame set.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteFrame {
  RefPtr<Texture> texture;
  Rect rect;  // pixels in the texture, origin top-left
  std::string name;
};

class Sprite : public Node {
 public:
  static Sprite* create(const std::string& file);
  static Sprite* createWithSpriteFrame(const SpriteFrame& frame);
  // A frame of a frame set already loaded into the frame cache.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  Sprite();

  void setTexture(const std::string& file);
  void setSpriteFrame(const SpriteFrame& frame);
  const SpriteFrame& getSpriteFrame() const { return frame_; }
  Texture* getTexture() const { return frame_.texture.get(); }
  void setFlippedX(bool f) { flipX_ = f; }
  bool isFlippedX() const { return flipX_; }
  void setColor(uint8_t r, uint8_t g, uint8_t b) { r_ = r; g_ = g; b_ = b; }
  void setBlend(Blend b) { blend_ = b; }
  const std::string& getFile() const { return file_; }

  void draw(Renderer& r, const Affine& transform) override;

 protected:
  SpriteFrame frame_;
  std::string file_;
  bool flipX_ = false;
  uint8_t r_ = 255, g_ = 255, b_ = 255;
  Blend blend_ = Blend::Normal;
};

// Named frames of frame-set files.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  // Loads a frame-set definition (relative to the asset root); false with a log line on failure.
  bool addSpriteFramesWithFile(const std::string& plist);
  // A frame by name; a placeholder frame (and one log line) when unknown.
  SpriteFrame getSpriteFrame(const std::string& name);
  bool hasFrame(const std::string& name) const;
  void clear();

 private:
  // By name: a set of many frames loads in linear time.
  std::unordered_map<std::string, SpriteFrame> frames_;
};

// Frames shown in turn by the animate action.
class Animation : public Ref {
 public:
  static Animation* create(std::vector<SpriteFrame> frames, float delayPerUnit);
  const std::vector<SpriteFrame>& frames() const { return frames_; }
  float getDelayPerUnit() const { return delay_; }
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

 private:
  std::vector<SpriteFrame> frames_;
  float delay_ = 0.1f;
};

}  // namespace engine
