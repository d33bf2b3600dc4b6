#pragma once
// The scene graph node: children with z-order, transform, opacity, visibility, tag,
// actions and scheduled methods.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
using ActionPtr = std::shared_ptr<Action>;

constexpr unsigned kRepeatForever = 0xfffffffeu;

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;

  // Hierarchy. Children are drawn in z order, equal z in the order they were added.
  virtual void addChild(Node* child, int z = 0, int tag = -1);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int z);
  int getLocalZOrder() const { return z_; }
  // Puts the children in drawing order (z, then order of arrival); done before drawing
  // and before input is dispatched.
  void sortChildren();

  // Geometry.
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  virtual void setContentSize(Size s) { size_ = s; }
  Size getContentSize() const { return size_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees; positive turns clockwise.
  void setRotation(float deg) { rotation_ = deg; }
  float getRotation() const { return rotation_; }
  // A layer's position is its lower-left corner; scaling and rotating still pivot on the anchor.
  void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  // Appearance. Opacity is the node's own and does not change its children's.
  void setOpacity(int o) { opacity_ = static_cast<uint8_t>(o < 0 ? 0 : (o > 255 ? 255 : o)); }
  int getOpacity() const { return opacity_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }

  // Transforms.
  Affine nodeToParentTransform() const;
  Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The content rectangle after position, anchor, scale and rotation, in the parent's space.
  Rect getBoundingBox() const;
  // True when this node and all its ancestors are visible.
  bool isVisibleInTree() const;

  // Actions.
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;

  // Scheduling. A method is identified by its member pointer; scheduling it again
  // changes its interval, repeat count and delay.
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                float delay = 0) {
    T* self = static_cast<T*>(this);
    scheduleKeyed(methodKey(method), [self, method](float dt) { (self->*method)(dt); }, interval,
                  repeat, delay);
  }
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    schedule(method, 0, 0, delay);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unscheduleKeyed(methodKey(method));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return isScheduledKeyed(methodKey(method));
  }
  void scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval,
                     unsigned repeat, float delay);
  void unscheduleKeyed(const std::string& key);
  bool isScheduledKeyed(const std::string& key) const;
  void unscheduleAllSelectors();
  // Per-frame update() call.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // Lifecycle: a node runs while it is part of the running scene. Entering resumes its
  // actions and scheduled methods; exiting pauses them.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and scheduled methods of this node and its children.
  virtual void cleanup();
  void pause();
  void resume();

  // Drawing.
  virtual void visit(Renderer& r, const Affine& parentTransform);
  virtual void draw(Renderer& r, const Affine& transform) {}

  // Input roles (used by layers).
  virtual bool isTouchEnabled() const { return false; }
  virtual bool isKeypadEnabled() const { return false; }

  // Live nodes in the process, for leak checks.
  static long liveCount();

 protected:
  template <class M>
  static std::string methodKey(M m) {
    std::string k(sizeof m, '\0');
    std::memcpy(k.data(), &m, sizeof m);
    return k;
  }

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool ignoreAnchor_ = false;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  int tag_ = -1;
  int z_ = 0;
  unsigned arrival_ = 0;
  bool running_ = false;
  bool childrenDirty_ = false;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

}  // namespace engine
