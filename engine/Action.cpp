/*
 * Changes node properties over time and runs those changes for many nodes. ActionManager::update()
 * calls step() on the actions of unpaused targets; an interval action turns elapsed time into a
 * fraction t and hands it to its update(t), which acts on the node. Composites drive their
 * children through update() rather than step(), so a nested child's own clock plays no part.
 * Starting must come before updating, because it records the target and the values to move from.
 * stop() clears target_, and composites check for a stop after updating a child, since a call-back
 * may have ended them. Removing an action only empties its slot; update() compacts the lists
 * afterwards.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace engine {

// ---------------------------------------------------------------- interval base

void IntervalAction::startWithTarget(Node* target) {
  // Resets everything left from an earlier run, so one object can be started again and again, as
  // the repeat actions do with their inner action.
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
  done_ = false;
}

// With a duration of 1 and a dt of 0.25, successive steps give t = 0, 0.25, 0.5, 0.75 and 1, so
// the action ends on the fifth step. A zero duration gives t = 1 on the first step.
void IntervalAction::step(float dt) {
  if (done_) return;
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  float t = duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
  // Summed float steps can land just short of the duration; the tolerance ends the action now
  // instead of one frame later.
  if (duration_ > 0 && elapsed_ + 1e-6 >= duration_) t = 1.0f;
  // Set before update(), because update() may run a call-back that drops this action; no member is
  // touched after it.
  if (t >= 1.0f) done_ = true;
  update(t);
}

namespace {

// ---------------------------------------------------------------- simple actions

// Moves one property of the target in a straight line, to `end` or (relative) by it.
template <class T, T (Node::*Get)() const, void (Node::*Set)(T)>
class LineAction : public IntervalAction {
 public:
  LineAction(float d, T end, bool relative) : IntervalAction(d), end_(end), relative_(relative) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // The start value is read at each start, not at construction. A relative move that is repeated
    // therefore continues from where the last pass ended, while an absolute one has nothing left
    // to cover.
    start_ = (t->*Get)();
    // From 10 with end_ 30, an absolute action gets a delta of 20 and finishes at 30; a relative
    // one gets 30 and finishes at 40.
    delta_ = relative_ ? end_ : end_ - start_;
  }
  void update(float t) override {
    if (target_) (target_->*Set)(start_ + delta_ * t);
  }
  // Copies only the settings; the clone reads its own start value when it is started.
  ActionPtr clone() const override { return std::make_shared<LineAction>(duration_, end_, relative_); }

 private:
  T end_, start_{}, delta_{};
  bool relative_;
};

using MoveToAction = LineAction<Vec2, &Node::getPosition, static_cast<void (Node::*)(Vec2)>(&Node::setPosition)>;
using RotateAction = LineAction<float, &Node::getRotation, &Node::setRotation>;

class BezierToAction : public IntervalAction {
 public:
  BezierToAction(float d, Vec2 c1, Vec2 c2, Vec2 e) : IntervalAction(d), c1_(c1), c2_(c2), end_(e) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    start_ = t->getPosition();
  }
  void update(float t) override {
    if (!target_) return;
    float u = 1 - t;
    // The four weights add up to 1, so t = 0 gives the start and t = 1 gives end_. At t = 0.5 they
    // are 1/8, 3/8, 3/8 and 1/8. The control points are absolute positions, not offsets from the
    // start.
    Vec2 p = start_ * (u * u * u) + c1_ * (3 * u * u * t) + c2_ * (3 * u * t * t) + end_ * (t * t * t);
    target_->setPosition(p);
  }
  ActionPtr clone() const override { return std::make_shared<BezierToAction>(duration_, c1_, c2_, end_); }

 private:
  Vec2 c1_, c2_, end_, start_;
};

class ScaleToAction : public IntervalAction {
 public:
  // The target factors are absolute: from a scale of 2, scaling to 3 ends at 3, passing 2.5 at t =
  // 0.5.
  ScaleToAction(float d, float sx, float sy) : IntervalAction(d), ex_(sx), ey_(sy) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    sx_ = t->getScaleX();
    sy_ = t->getScaleY();
  }
  void update(float t) override {
    if (target_) target_->setScale(sx_ + (ex_ - sx_) * t, sy_ + (ey_ - sy_) * t);
  }
  ActionPtr clone() const override { return std::make_shared<ScaleToAction>(duration_, ex_, ey_); }

 private:
  float ex_, ey_, sx_ = 1, sy_ = 1;
};

class FadeAction : public IntervalAction {
 public:
  // from < 0: from the current opacity.
  FadeAction(float d, int from, int to) : IntervalAction(d), from_(from), to_(to) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    start_ = from_ >= 0 ? from_ : t->getOpacity();
    // A fixed starting opacity is applied at once, so the node does not keep its old opacity until
    // the first update.
    if (from_ >= 0) t->setOpacity(from_);
  }
  void update(float t) override {
    // Rounds to the nearest integer instead of cutting off: halfway from 255 to 0 is 127.5, which
    // becomes 128.
    if (target_) target_->setOpacity(static_cast<int>(std::lround(start_ + (to_ - start_) * t)));
  }
  ActionPtr clone() const override { return std::make_shared<FadeAction>(duration_, from_, to_); }

 private:
  int from_, to_, start_ = 0;
};

class ProgressAction : public IntervalAction {
 public:
  ProgressAction(float d, float from, float to, bool fromCurrent)
      : IntervalAction(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // On a node that is not a ProgressTimer the cast gives null: the action then changes nothing
    // but still takes its full duration.
    auto* p = dynamic_cast<ProgressTimer*>(t);
    start_ = fromCurrent_ ? (p ? p->getPercentage() : 0) : from_;
  }
  void update(float t) override {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(start_ + (to_ - start_) * t);
  }
  ActionPtr clone() const override { return std::make_shared<ProgressAction>(duration_, from_, to_, fromCurrent_); }

 private:
  float from_, to_, start_ = 0;
  bool fromCurrent_;
};

class DelayAction : public IntervalAction {
 public:
  explicit DelayAction(float d) : IntervalAction(d) {}
  // Nothing to change; only the duration counts, as it holds back the next child of a sequence.
  void update(float) override {}
  ActionPtr clone() const override { return std::make_shared<DelayAction>(duration_); }
};

class CallAction : public IntervalAction {
 public:
  explicit CallAction(std::function<void()> fn) : IntervalAction(0), fn_(std::move(fn)) {}
  void update(float) override {
    if (fn_ && !called_) {
      // Set before the call, so an update() re-entered from inside fn cannot call it a second
      // time.
      called_ = true;
      auto fn = fn_;  // the call may destroy this action
      fn();
    }
  }
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // Allows one call per start, so a repeated action calls again on each pass.
    called_ = false;
  }
  ActionPtr clone() const override { return std::make_shared<CallAction>(fn_); }

 private:
  std::function<void()> fn_;
  bool called_ = false;
};

class VisibilityAction : public IntervalAction {
 public:
  explicit VisibilityAction(int mode) : IntervalAction(0), mode_(mode) {}
  void update(float) override {
    if (!target_) return;
    // Mode 0 shows, 1 hides, and every other value removes the node from its parent. No member is
    // used after the removal.
    if (mode_ == 0) target_->setVisible(true);
    else if (mode_ == 1) target_->setVisible(false);
    else target_->removeFromParent(true);
  }
  ActionPtr clone() const override { return std::make_shared<VisibilityAction>(mode_); }

 private:
  int mode_;
};

class PlaceAction : public IntervalAction {
 public:
  explicit PlaceAction(Vec2 p) : IntervalAction(0), p_(p) {}
  // With a duration of 0 the position is set on the first update, not when the action starts.
  void update(float) override {
    if (target_) target_->setPosition(p_);
  }
  ActionPtr clone() const override { return std::make_shared<PlaceAction>(p_); }

 private:
  Vec2 p_;
};

// ---------------------------------------------------------------- composites

// The copy of a finite action is an action of the same kind.
FiniteActionPtr cloneFinite(const FiniteActionPtr& a) { return std::static_pointer_cast<IntervalAction>(a->clone()); }

// Runs its children one after the other on the same target. Each child finishes
// (update(1)) before the next starts, so instant children run exactly once.
class SequenceAction : public IntervalAction {
 public:
  // The base class is initialised before actions_, so total(a) reads the vector before it is moved
  // from.
  explicit SequenceAction(std::vector<FiniteActionPtr> a) : IntervalAction(total(a)), actions_(std::move(a)) {}
  static float total(const std::vector<FiniteActionPtr>& a) {
    float d = 0;
    for (auto& x : a) d += x->getDuration();
    return d;
  }
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    current_ = 0;
    started_ = false;
    stopped_ = false;
  }
  void stop() override {
    // Children before current_ were stopped as they finished, and after the last one current_
    // equals the size, so no child is stopped twice.
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    stopped_ = true;
    IntervalAction::stop();
  }
  // Finishes every child whose end has been passed, then updates the one in progress. With
  // children of 0.5 s, a call and 1 s, an update at now = 0.6 completes the first, makes the call,
  // starts the third and gives it (0.6 - 0.5) / 1 = 0.1.
  void update(float t) override {
    double now = duration_ * t;
    // Moves past the end so that rounding in the summed durations cannot leave the last children
    // unfinished.
    if (t >= 1.0f) now = duration_ + 1.0;
    auto keep = shared_from_this();  // a call-back may stop and drop this sequence
    Node* target = target_;
    double start = 0;
    // The start time of the current child is the sum of the durations before it.
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size() && !stopped_) {
      auto& a = actions_[current_];
      IntervalAction* ia = a.get();
      double d = a->getDuration();
      if (!started_) {
        // The finishing test below allows 1e-6, so `start` can be slightly ahead of `now`. A child
        // with a length then waits for the next update, while an instant child still runs in this
        // one.
        if (now + 1e-9 < start && d > 0) break;
        a->startWithTarget(target);
        started_ = true;
      }
      if (now + 1e-6 >= start + d) {
        ia->update(1.0f);
        // If the child's call-back stopped this sequence, stop() has already stopped that child,
        // as current_ still pointed at it.
        if (stopped_) return;
        a->stop();
        ++current_;
        started_ = false;
        start += d;
        continue;
      }
      ia->update(d > 0 ? static_cast<float>((now - start) / d) : 1.0f);
      break;
    }
  }
  ActionPtr clone() const override {
    std::vector<FiniteActionPtr> c;
    for (auto& a : actions_) c.push_back(cloneFinite(a));
    return std::make_shared<SequenceAction>(std::move(c));
  }

 private:
  std::vector<FiniteActionPtr> actions_;
  size_t current_ = 0;
  bool started_ = false, stopped_ = false;
};

// Runs its children side by side and lasts as long as the longest. Each child gets t measured
// against its own duration: with children of 1 s and 2 s, now = 0.5 gives them 0.5 and 0.25.
class SpawnAction : public IntervalAction {
 public:
  explicit SpawnAction(std::vector<FiniteActionPtr> a) : IntervalAction(longest(a)), actions_(std::move(a)) {}
  static float longest(const std::vector<FiniteActionPtr>& a) {
    float d = 0;
    for (auto& x : a) d = std::max(d, x->getDuration());
    return d;
  }
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    for (auto& a : actions_) a->startWithTarget(t);
    finished_.assign(actions_.size(), false);
  }
  void stop() override {
    // Finished children were already stopped in update(), so only the rest are stopped here.
    for (size_t i = 0; i < actions_.size(); ++i)
      if (!finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
  }
  void update(float t) override {
    // Holds this object alive in case a child's call-back drops the last other reference to it.
    auto keep = shared_from_this();
    double now = duration_ * t;
    for (size_t i = 0; i < actions_.size(); ++i) {
      if (finished_[i]) continue;
      IntervalAction* ia = actions_[i].get();
      double d = actions_[i]->getDuration();
      // Instant children get 1 on the first update, in list order; the division is never reached
      // with d equal to 0.
      float lt = (t >= 1.0f || d <= 0 || now >= d) ? 1.0f : static_cast<float>(now / d);
      ia->update(lt);
      // A cleared target_ means that a call-back stopped this action, and stop() has dealt with
      // the unfinished children.
      if (!target_) return;
      if (lt >= 1.0f) {
        finished_[i] = true;
        actions_[i]->stop();
      }
    }
  }
  ActionPtr clone() const override {
    std::vector<FiniteActionPtr> c;
    for (auto& a : actions_) c.push_back(cloneFinite(a));
    return std::make_shared<SpawnAction>(std::move(c));
  }

 private:
  std::vector<FiniteActionPtr> actions_;
  std::vector<bool> finished_;
};

// Plays the inner action a fixed number of times, restarting it for each pass so that it reads its
// start values afresh. The inner pointer must not be null, because its duration is read in the
// constructor.
class RepeatAction : public IntervalAction {
 public:
  RepeatAction(FiniteActionPtr inner, unsigned times)
      : IntervalAction(inner->getDuration() * times), inner_(std::move(inner)), times_(times) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    count_ = 0;
    // With times_ equal to 0 the inner action is never started, updated or stopped.
    if (times_ > 0) inner_->startWithTarget(t);
  }
  void stop() override {
    if (count_ < times_) inner_->stop();
    IntervalAction::stop();
  }
  void update(float t) override {
    auto keep = shared_from_this();
    IntervalAction* ia = inner_.get();
    double d = inner_->getDuration();
    double now = duration_ * t;
    // The number of passes that should be complete by now. With d = 0.5, four passes and t = 0.6,
    // now is 1.2 and two passes are due; the third then gets (1.2 - 1.0) / 0.5 = 0.4. An instant
    // inner action runs all its passes in a single update.
    unsigned target = (t >= 1.0f) ? times_ : (d > 0 ? static_cast<unsigned>(now / d) : times_);
    while (count_ < target && count_ < times_) {
      ia->update(1.0f);
      if (!target_) return;
      inner_->stop();
      ++count_;
      if (count_ < times_) inner_->startWithTarget(target_);
    }
    if (count_ < times_ && d > 0) ia->update(static_cast<float>((now - count_ * d) / d));
  }
  ActionPtr clone() const override { return std::make_shared<RepeatAction>(cloneFinite(inner_), times_); }

 private:
  FiniteActionPtr inner_;
  unsigned times_, count_ = 0;
};

// Keeps its own clock, as it has no total duration to map to t. It never reports itself done, so
// it runs until it is stopped or removed.
class RepeatForeverAction : public Action {
 public:
  explicit RepeatForeverAction(FiniteActionPtr inner) : inner_(std::move(inner)) {}
  void startWithTarget(Node* t) override {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
    first_ = true;
    elapsed_ = 0;
  }
  void stop() override {
    inner_->stop();
    Action::stop();
  }
  void step(float dt) override {
    auto keep = shared_from_this();
    IntervalAction* ia = inner_.get();
    double d = inner_->getDuration();
    if (first_) {
      first_ = false;
    } else {
      elapsed_ += dt;
    }
    // This case must return before the loop below: subtracting a length of 0 would leave elapsed_
    // unchanged and the loop condition true.
    if (d <= 0) {  // a zero-length body runs once a frame
      ia->update(1.0f);
      if (!target_) return;
      inner_->stop();
      inner_->startWithTarget(target_);
      return;
    }
    // A long frame can complete several passes, and the excess carries over so that the rhythm
    // does not drift. With d = 1 and elapsed_ = 2.3, two passes finish and the next is updated at
    // 0.3.
    while (elapsed_ + 1e-6 >= d) {
      ia->update(1.0f);
      if (!target_) return;
      inner_->stop();
      elapsed_ -= d;
      inner_->startWithTarget(target_);
    }
    // The tolerance in the loop can leave elapsed_ slightly below 0, which is clamped here.
    ia->update(static_cast<float>(std::max(0.0, elapsed_) / d));
  }
  bool isDone() const override { return false; }
  ActionPtr clone() const override { return std::make_shared<RepeatForeverAction>(cloneFinite(inner_)); }

 private:
  FiniteActionPtr inner_;
  double elapsed_ = 0;
  bool first_ = true;
};

// Bends the time of the inner action by passing curve_(t) instead of t; the duration stays the
// same. The back curves leave the range 0 to 1 on the way, which makes a move or a scale overshoot
// its ends.
class EaseAction : public IntervalAction {
 public:
  EaseAction(FiniteActionPtr inner, float (*curve)(float))
      : IntervalAction(inner->getDuration()), inner_(std::move(inner)), curve_(curve) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    inner_->startWithTarget(t);
  }
  void stop() override {
    inner_->stop();
    IntervalAction::stop();
  }
  void update(float t) override { inner_->update(curve_(t)); }
  ActionPtr clone() const override { return std::make_shared<EaseAction>(cloneFinite(inner_), curve_); }

 private:
  FiniteActionPtr inner_;
  float (*curve_)(float);
};

class AnimateAction : public IntervalAction {
 public:
  explicit AnimateAction(RefPtr<Animation> a)
      : IntervalAction(a ? a->getDuration() : 0), animation_(std::move(a)) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // No frame index equals -1, so the first update sets a frame even if it is frame 0.
    shown_ = -1;
  }
  void update(float t) override {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    int n = static_cast<int>(frames.size());
    // Splits the time evenly between the frames. With four frames, t = 0.3 gives frame 1, and t =
    // 1 would give 4, so it is limited to the last index, 3.
    int i = std::min(n - 1, static_cast<int>(t * n));
    // Touches the sprite only when the frame changes, not on every update.
    if (i != shown_) {
      shown_ = i;
      sprite->setSpriteFrame(frames[i]);
    }
  }
  ActionPtr clone() const override { return std::make_shared<AnimateAction>(animation_); }

 private:
  RefPtr<Animation> animation_;
  int shown_ = -1;
};

}  // namespace

// ---------------------------------------------------------------- easing curves

float easeBounceOutValue(float t) {
  // Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, that meet at the value 1. The
  // first reaches 1 at t = 1/2.75.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    // Shifts t so that the lowest point of this arc, 0.75, is at 1.5/2.75. At 2/2.75 the offset is
    // 0.5/2.75, which gives 0.25 + 0.75 = 1. The next two arcs work the same way with smaller
    // dips.
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float easeBackInValue(float t) {
  const float s = 1.70158f;
  // Goes below 0 before rising: t = 0.5 gives about -0.088, and the lowest value is about -0.1
  // near t = 0.42. The end is returned exactly, without rounding error from the formula.
  return t == 1.0f ? 1.0f : t * t * ((s + 1) * t - s);
}

float easeBackOutValue(float t) {
  const float s = 1.70158f;
  // Mirror image of easeBackInValue, equal to 1 minus its value at 1 - t. It overshoots near the
  // end: t = 0.5 gives about 1.088.
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

float easeBackInOutValue(float t) {
  // The larger s makes up for each half being scaled by 1/2: t = 0.25 gives about -0.1 and t =
  // 0.75 about 1.1. The halves meet at 0.5.
  const float s = 1.70158f * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// ---------------------------------------------------------------- helpers

FiniteActionPtr moveTo(float d, Vec2 p) { return std::make_shared<MoveToAction>(d, p, false); }
FiniteActionPtr moveBy(float d, Vec2 delta) { return std::make_shared<MoveToAction>(d, delta, true); }
FiniteActionPtr bezierTo(float d, Vec2 c1, Vec2 c2, Vec2 end) { return std::make_shared<BezierToAction>(d, c1, c2, end); }
FiniteActionPtr scaleTo(float d, float s) { return std::make_shared<ScaleToAction>(d, s, s); }
FiniteActionPtr scaleTo(float d, float sx, float sy) { return std::make_shared<ScaleToAction>(d, sx, sy); }
FiniteActionPtr rotateTo(float d, float deg) { return std::make_shared<RotateAction>(d, deg, false); }
FiniteActionPtr rotateBy(float d, float deg) { return std::make_shared<RotateAction>(d, deg, true); }
FiniteActionPtr fadeIn(float d) { return std::make_shared<FadeAction>(d, 0, 255); }
FiniteActionPtr fadeOut(float d) { return std::make_shared<FadeAction>(d, 255, 0); }
// The -1 makes the action start from the opacity the node has when it starts.
FiniteActionPtr fadeTo(float d, int o) { return std::make_shared<FadeAction>(d, -1, o); }
// The 0 is not used, because the last argument selects the current percentage.
FiniteActionPtr progressTo(float d, float to) { return std::make_shared<ProgressAction>(d, 0, to, true); }
FiniteActionPtr progressFromTo(float d, float from, float to) { return std::make_shared<ProgressAction>(d, from, to, false); }
FiniteActionPtr delayTime(float d) { return std::make_shared<DelayAction>(d); }
FiniteActionPtr callFunc(std::function<void()> fn) { return std::make_shared<CallAction>(std::move(fn)); }
FiniteActionPtr show() { return std::make_shared<VisibilityAction>(0); }
FiniteActionPtr hide() { return std::make_shared<VisibilityAction>(1); }
FiniteActionPtr removeSelf() { return std::make_shared<VisibilityAction>(2); }
FiniteActionPtr place(Vec2 p) { return std::make_shared<PlaceAction>(p); }
FiniteActionPtr sequence(std::initializer_list<FiniteActionPtr> a) { return sequence(std::vector<FiniteActionPtr>(a)); }
FiniteActionPtr sequence(std::vector<FiniteActionPtr> a) {
  // Null entries are dropped because the constructor reads the duration of each child, so callers
  // may pass null for a step they want left out. An empty list gives an action that ends on its
  // first step.
  a.erase(std::remove(a.begin(), a.end(), nullptr), a.end());
  return std::make_shared<SequenceAction>(std::move(a));
}
FiniteActionPtr spawn(std::initializer_list<FiniteActionPtr> a) {
  std::vector<FiniteActionPtr> v(a);
  // Same rule as in sequence(): null entries are left out before the durations are read.
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  return std::make_shared<SpawnAction>(std::move(v));
}
FiniteActionPtr repeat(FiniteActionPtr a, unsigned times) { return std::make_shared<RepeatAction>(std::move(a), times); }
ActionPtr repeatForever(FiniteActionPtr a) { return std::make_shared<RepeatForeverAction>(std::move(a)); }
FiniteActionPtr easeBounceOut(FiniteActionPtr a) { return std::make_shared<EaseAction>(std::move(a), easeBounceOutValue); }
FiniteActionPtr easeBackIn(FiniteActionPtr a) { return std::make_shared<EaseAction>(std::move(a), easeBackInValue); }
FiniteActionPtr easeBackOut(FiniteActionPtr a) { return std::make_shared<EaseAction>(std::move(a), easeBackOutValue); }
FiniteActionPtr easeBackInOut(FiniteActionPtr a) { return std::make_shared<EaseAction>(std::move(a), easeBackInOutValue); }
FiniteActionPtr animate(Animation* animation) { return std::make_shared<AnimateAction>(RefPtr<Animation>(animation)); }

// ---------------------------------------------------------------- manager

ActionManager::Entry* ActionManager::find(Node* t) {
  // A null key marks an entry whose target was removed, so a null argument must not match one. The
  // returned pointer is valid only until targets_ grows or is compacted.
  if (!t) return nullptr;
  for (auto& [n, e] : targets_)
    if (n == t) return &e;
  return nullptr;
}
const ActionManager::Entry* ActionManager::find(Node* t) const {
  for (auto& [n, e] : targets_)
    if (n == t) return &e;
  return nullptr;
}

void ActionManager::addAction(ActionPtr action, Node* target, bool paused) {
  Entry* e = find(target);
  if (!e) {
    targets_.emplace_back(target, Entry{});
    e = &targets_.back().second;
    // The flag counts only for a new entry; a target already listed keeps its present paused
    // state.
    e->paused = paused;
  }
  e->actions.push_back(action);
  // Starts at once, even on a paused target, so start values are those at the time of adding.
  action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  auto actions = e->actions;  // stop() may re-enter
  for (auto& a : actions)
    if (a) a->stop();
  // Looked up again, because a re-entrant call may have moved the entries. Slots are emptied
  // instead of erased, as update() may be walking them by index.
  if ((e = find(target))) {
    for (auto& a : e->actions) a = nullptr;
  }
}

void ActionManager::removeTarget(Node* target) {
  removeAllActionsFromTarget(target);
  for (auto& [n, e] : targets_)
    if (n == target) {
      // The pair stays in place with a null key so that the indexes of a running update() remain
      // valid; the end of that pass erases it.
      n = nullptr;
      e.actions.clear();
      e.paused = false;
    }
}

void ActionManager::removeAction(Action* action) {
  for (auto& [n, e] : targets_)
    for (auto& a : e.actions)
      if (a.get() == action) {
        auto keep = a;
        // Emptied before stop(), so a re-entrant search no longer finds the action, while `keep`
        // holds it alive until stop() returns.
        a = nullptr;
        keep->stop();
        return;
      }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Entry* e = find(target))
    for (auto& a : e->actions)
      if (a && a->getTag() == tag) {
        auto keep = a;
        a = nullptr;
        keep->stop();
        return;
      }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  if (const Entry* e = find(target))
    for (auto& a : e->actions)
      if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

int ActionManager::numberOfRunningActions(Node* target) const {
  int n = 0;
  if (const Entry* e = find(target))
    for (auto& a : e->actions)
      if (a) ++n;
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  Entry* e = find(target);
  if (!e) {
    // An unknown target gets an empty paused entry, so actions added later wait until
    // resumeTarget(). update() keeps such an entry while it is paused.
    targets_.emplace_back(target, Entry{});
    e = &targets_.back().second;
  }
  e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  // Index-based: actions and targets added during the pass are kept for later passes.
  size_t targetCount = targets_.size();
  for (size_t i = 0; i < targetCount && i < targets_.size(); ++i) {
    Node* node = targets_[i].first;
    if (!node) continue;
    size_t count = targets_[i].second.actions.size();
    for (size_t k = 0; k < count; ++k) {
      // Checked again for each action, since the previous step() may have removed the target or
      // cleared the manager.
      if (i >= targets_.size() || targets_[i].first != node) break;
      Entry& e = targets_[i].second;
      if (e.paused || k >= e.actions.size()) break;
      // This reference keeps the action alive while step() runs, even if its slot is emptied
      // meanwhile.
      ActionPtr a = e.actions[k];
      if (!a) continue;
      a->step(dt);
      if (a->isDone()) {
        // The step may have emptied this slot or the whole list, so it is cleared only if it still
        // holds the same action.
        if (i < targets_.size() && targets_[i].first == node && k < targets_[i].second.actions.size() &&
            targets_[i].second.actions[k] == a) {
          targets_[i].second.actions[k] = nullptr;
        }
        a->stop();
      }
    }
  }
  // Drop finished actions and empty, unpaused targets.
  for (auto& [n, e] : targets_)
    e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [](auto& p) { return !p.first || (p.second.actions.empty() && !p.second.paused); }),
                 targets_.end());
}

// Drops everything without calling stop(), so the actions keep their target_ if someone else still
// holds them.
void ActionManager::clear() { targets_.clear(); }

size_t ActionManager::actionCount() const {
  size_t n = 0;
  for (auto& [t, e] : targets_)
    for (auto& a : e.actions)
      if (a) ++n;
  return n;
}

}  // namespace engine
