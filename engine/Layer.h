#pragma once
// Layers receive input; scenes are the roots of what the director runs.
#include <vector>

#include "engine/Node.h"

namespace engine {

// One finger. Locations in view coordinates are pixels with the origin at the top-left;
// getLocation() gives design points with the origin at the bottom-left.
class Touch {
 public:
  Touch(int id, Vec2 view) : id_(id), view_(view), previous_(view), start_(view) {}
  int getId() const { return id_; }
  Vec2 getLocationInView() const { return view_; }
  Vec2 getPreviousLocationInView() const { return previous_; }
  Vec2 getStartLocationInView() const { return start_; }
  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
  void moveTo(Vec2 view) {
    previous_ = view_;
    view_ = view;
  }

 private:
  int id_;
  Vec2 view_, previous_, start_;
};

using Touches = std::vector<Touch*>;

class Layer : public Node {
 public:
  static Layer* create();
  Layer();
  // Two-phase set-up: false means the layer could not be built.
  virtual bool init();

  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
  bool isTouchEnabled() const override { return touchEnabled_; }
  bool isKeypadEnabled() const override { return keypadEnabled_; }

  virtual void onTouchesBegan(const Touches& touches) {}
  virtual void onTouchesMoved(const Touches& touches) {}
  virtual void onTouchesEnded(const Touches& touches) {}
  virtual void onTouchesCancelled(const Touches& touches) { onTouchesEnded(touches); }
  virtual void onKeyBack() {}

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
};

}  // namespace engine
