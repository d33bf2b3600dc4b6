#include "shared/IdleCue.h"

#include "engine/Action.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

namespace frame {

namespace {

// The fingertip lands on the upper part of the target, towards the side the hand comes
// from, so that the hand lies beside the target rather than over it.
constexpr float kAimX = 0.3f, kAimY = 0.92f;
// On the picture itself (IdleCue::tapOn): inside its upper part.
constexpr float kOnAimX = 0.45f, kOnAimY = 0.8f;
// The drawn hand reaches this far left of its fingertip: a target nearer the left edge
// is reached from the right.
constexpr float kHandReach = 110;
// A target that moves less than this keeps the tap where it is.
constexpr float kFollow = 6;

}  // namespace

IdleCue* IdleCue::attach(Node* layer, Finder next) {
  auto* cue = new IdleCue();
  cue->autorelease();
  cue->next_ = std::move(next);
  cue->hand_ = Sprite::create("common/hand.png");
  cue->hand_->setVisible(false);
  cue->addChild(cue->hand_);
  layer->addChild(cue, kZ);
  cue->scheduleUpdate();
  return cue;
}

void IdleCue::touched() {
  waited_ = 0;
  hide();
}

void IdleCue::hide() {
  hand_->stopAllActions();
  hand_->setVisible(false);
  pointedAt_ = nullptr;
}

void IdleCue::update(float dt) {
  const Next next = next_();
  if (!next.waiting) {
    waited_ = 0;
    hide();
    return;
  }
  waited_ += dt;
  if (waited_ < kWaitSeconds || !next.target || !next.target->isVisibleInTree()) {
    if (pointedAt_) hide();
    return;
  }
  const Size size = next.target->getContentSize();
  const float ax = next.onPicture ? kOnAimX : kAimX, ay = next.onPicture ? kOnAimY : kAimY;
  const Vec2 left = convertToNodeSpace(next.target->convertToWorldSpace({ax * size.width, ay * size.height}));
  const bool fromRight = left.x < kHandReach;
  const Vec2 aim =
      fromRight ? convertToNodeSpace(next.target->convertToWorldSpace({(1 - ax) * size.width, ay * size.height}))
                : left;
  if (pointedAt_ == next.target && aim.distance(aim_) < kFollow) return;
  const bool appearing = !pointedAt_;
  pointedAt_ = next.target;
  aim_ = aim;
  pointAt(hand_, aim, fromRight);
  if (appearing) {
    hand_->setOpacity(0);
    hand_->runAction(fadeIn(0.3f));
  }
}

}  // namespace frame
