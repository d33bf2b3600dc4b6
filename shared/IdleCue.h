#pragma once
// The idle cue: when a scene has waited a while for a touch that does not come, the hint
// hand "common/hand.png" taps the thing to touch next, and follows it when it changes or
// moves; the next touch takes the hand away and starts the wait afresh. The cue only
// draws: it changes no state, timing, touch or random draw of its scene, and it puts
// nothing in the way of a touch (scenes hit-test their own pictures, never the hand).
#include <functional>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace frame {

class IdleCue : public engine::Node {
 public:
  // Seconds of waiting before the hand shows: within the 4 s after which a child left
  // with nothing moving no longer knows what to do.
  static constexpr float kWaitSeconds = 3.5f;
  // Over every picture of a scene (panels, countdown), under its bursts.
  static constexpr int kZ = 90;

  // What the scene waits for now.
  struct Next {
    bool waiting = false;                  // it waits for a touch (the wait counts)
    const engine::Node* target = nullptr;  // what to touch; null for a moment (no germ up)
    bool onPicture = false;                // the fingertip on the picture itself
  };
  using Finder = std::function<Next()>;
  static Next waitFor(const engine::Node* target) { return {true, target}; }
  // A target among neighbours like it (a face in a grid): the fingertip lands on the
  // picture itself, not at its box's corner by the neighbour above.
  static Next tapOn(const engine::Node* target) { return {true, target, true}; }

  // Adds the cue, hand hidden, to `layer`; `next` is asked every frame.
  static IdleCue* attach(engine::Node* layer, Finder next);

  // Every touch-down of the scene: the hand goes and the wait starts again.
  void touched();
  bool showing() const { return hand_->isVisible(); }
  engine::Sprite* hand() const { return hand_; }
  // The point the fingertip taps, in the layer's space (valid while showing).
  engine::Vec2 aim() const { return aim_; }

  void update(float dt) override;

 private:
  void hide();
  engine::Sprite* hand_ = nullptr;
  Finder next_;
  float waited_ = 0;
  const engine::Node* pointedAt_ = nullptr;
  engine::Vec2 aim_;
};

}  // namespace frame
