#pragma once
// Timed changes of a node. An interval action maps elapsed time to t in [0, 1]; its
// first step after starting counts no time, so an action started during a frame begins
// at that frame and ends `duration` seconds of running time later.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Animation;

class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual ActionPtr clone() const = 0;
  virtual float getDuration() const { return 0; }
  Node* getTarget() const { return target_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;
  int tag_ = -1;
};

// A finite action with a duration (instant actions have 0).
class IntervalAction : public Action {
 public:
  explicit IntervalAction(float d) : duration_(d > 0 ? d : 0) {}
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  float getDuration() const override { return duration_; }
  // t in [0, 1].
  virtual void update(float t) = 0;

 protected:
  float duration_;
  double elapsed_ = 0;
  bool firstTick_ = true;
  bool done_ = false;
};

// A finite action. Composites (sequence, spawn, repeat, easing) take only these, so a
// repeat-forever can never be put inside one: it is an ActionPtr, not a FiniteActionPtr.
using FiniteActionPtr = std::shared_ptr<IntervalAction>;

// Construction helpers: each returns a new action.
FiniteActionPtr moveTo(float d, Vec2 p);
FiniteActionPtr moveBy(float d, Vec2 delta);
// Cubic curve from the position at start through control points c1, c2 to `end`.
FiniteActionPtr bezierTo(float d, Vec2 c1, Vec2 c2, Vec2 end);
FiniteActionPtr scaleTo(float d, float s);
FiniteActionPtr scaleTo(float d, float sx, float sy);
FiniteActionPtr rotateTo(float d, float deg);
FiniteActionPtr rotateBy(float d, float deg);
// Fade-in always runs from transparent to opaque, fade-out from opaque to transparent.
FiniteActionPtr fadeIn(float d);
FiniteActionPtr fadeOut(float d);
FiniteActionPtr fadeTo(float d, int opacity);
// Progress indicators: percentage from the current value (or `from`) to `to`.
FiniteActionPtr progressTo(float d, float to);
FiniteActionPtr progressFromTo(float d, float from, float to);
FiniteActionPtr delayTime(float d);
FiniteActionPtr callFunc(std::function<void()> fn);
FiniteActionPtr show();
FiniteActionPtr hide();
FiniteActionPtr place(Vec2 p);
FiniteActionPtr removeSelf();
FiniteActionPtr sequence(std::initializer_list<FiniteActionPtr> actions);
FiniteActionPtr sequence(std::vector<FiniteActionPtr> actions);
FiniteActionPtr spawn(std::initializer_list<FiniteActionPtr> actions);
FiniteActionPtr repeat(FiniteActionPtr a, unsigned times);
ActionPtr repeatForever(FiniteActionPtr a);
FiniteActionPtr easeBounceOut(FiniteActionPtr a);
FiniteActionPtr easeBackIn(FiniteActionPtr a);
FiniteActionPtr easeBackOut(FiniteActionPtr a);
FiniteActionPtr easeBackInOut(FiniteActionPtr a);
// Shows the frames of an animation on a sprite, in turn.
FiniteActionPtr animate(Animation* animation);

// Easing curves, exposed for tests.
float easeBounceOutValue(float t);
float easeBackInValue(float t);
float easeBackOutValue(float t);
float easeBackInOutValue(float t);

// Runs the actions of every target; owned by the director.
class ActionManager {
 public:
  void addAction(ActionPtr action, Node* target, bool paused);
  void removeAllActionsFromTarget(Node* target);
  // Forgets a target completely (its node is being destroyed).
  void removeTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, Node* target) const;
  int numberOfRunningActions(Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void update(float dt);
  void clear();
  size_t actionCount() const;

 private:
  struct Entry {
    bool paused = false;
    std::vector<ActionPtr> actions;
  };
  std::vector<std::pair<Node*, Entry>> targets_;
  Entry* find(Node* t);
  const Entry* find(Node* t) const;
};

}  // namespace engine
