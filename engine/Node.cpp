/*
 * Implements the scene tree: ownership of children, transforms, drawing order and the running
 * state. A parent retains its children, while parent_ is a plain back link. Adding to or removing
 * from a running parent passes that state down through onEnter() and onExit(), which also resume
 * and pause the node in the director's scheduler and action manager. visit() combines transforms
 * from the root down and sorts a node's children only after their order has changed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
long gLiveNodes = 0;
// Stamped on a child when it is added or reordered, to break ties between equal z values.
unsigned gArrival = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

long Node::liveCount() { return gLiveNodes; }

Node* Node::create() {
  auto* n = new Node();
  n->autorelease();
  return n;
}

Node::Node() { ++gLiveNodes; }

Node::~Node() {
  --gLiveNodes;
  // Both managers must drop this pointer before the memory goes away.
  Director::instance().actionManager().removeTarget(this);
  Director::instance().scheduler().removeTarget(this);
  for (Node* c : children_) {
    // A child retained elsewhere outlives this node, so its back link must be cleared.
    c->parent_ = nullptr;
    c->release();
  }
}

void Node::addChild(Node* child, int z, int tag) {
  // A child that already has a parent is ignored, not moved; it must be removed from there first.
  if (!child || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  child->arrival_ = ++gArrival;
  // -1 means no tag was given, so the child keeps the one it has.
  if (tag != -1) child->tag_ = tag;
  children_.push_back(child);
  childrenDirty_ = true;
  if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (child->running_) child->onExit();
  // Without cleanup the child is only paused, so its actions and timers go on if it is added to a
  // running parent again.
  if (doCleanup) child->cleanup();
  children_.erase(it);
  child->parent_ = nullptr;
  // Comes last because it may destroy the child.
  child->release();
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
  if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
  auto kids = children_;
  children_.clear();
  for (Node* c : kids) {
    if (c->running_) c->onExit();
    if (doCleanup) c->cleanup();
    c->parent_ = nullptr;
    c->release();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  // The new stamp puts the child after its siblings of equal z, even when z stays the same.
  child->arrival_ = ++gArrival;
  childrenDirty_ = true;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](Node* a, Node* b) {
    if (a->z_ != b->z_) return a->z_ < b->z_;
    return a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

Affine Node::nodeToParentTransform() const {
  Vec2 ap = getAnchorPointInPoints();
  Vec2 pos = position_;
  // With the anchor ignored, position_ is where the lower-left corner of an unrotated, unscaled
  // node lies.
  if (ignoreAnchor_) pos = pos + ap;
  float rad = rotation_ * kPi / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  // Clockwise rotation in a y-up space, after scaling, around the anchor.
  Affine t;
  t.a = c * scaleX_;
  t.b = -s * scaleX_;
  t.c = s * scaleY_;
  t.d = c * scaleY_;
  // Picks the offset that lands the anchor on pos: for ap (50, 25), pos (200, 100), scale 2 and no
  // rotation, tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies on the left because it applies after the transforms below it.
  for (Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  // The box is in the parent's space and covers this node's own size, not its children.
  return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Action* Node::runAction(ActionPtr action) {
  if (!action) return nullptr;
  // The caller must use the returned pointer, since it may be this clone and not the object passed
  // in.
  if (action->getTarget()) action = action->clone();  // one action object runs on one node
  Director::instance().actionManager().addAction(action, this, !running_);
  return action.get();
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* a) { Director::instance().actionManager().removeAction(a); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
  return Director::instance().actionManager().getActionByTag(tag, const_cast<Node*>(this));
}
int Node::getNumberOfRunningActions() const {
  return Director::instance().actionManager().numberOfRunningActions(const_cast<Node*>(this));
}

void Node::scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
  Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}
void Node::unscheduleKeyed(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isScheduledKeyed(const std::string& key) const {
  return Director::instance().scheduler().isScheduled(const_cast<Node*>(this), key);
}
void Node::unscheduleAllSelectors() { Director::instance().scheduler().unscheduleAll(this); }
void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::pause() {
  Director::instance().scheduler().pauseTarget(this);
  Director::instance().actionManager().pauseTarget(this);
}

void Node::resume() {
  Director::instance().scheduler().resumeTarget(this);
  Director::instance().actionManager().resumeTarget(this);
}

void Node::onEnter() {
  // Set before the children are entered, so a child added by a hook in the meantime is entered by
  // addChild() itself.
  running_ = true;
  resume();
  auto kids = children_;
  for (Node* c : kids)
    if (!c->running_) c->onEnter();
}

void Node::onExit() {
  running_ = false;
  pause();
  auto kids = children_;
  for (Node* c : kids)
    if (c->running_) c->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  for (Node* c : children_) c->cleanup();
}

void Node::visit(Renderer& r, const Affine& parentTransform) {
  // Returning here hides the whole subtree.
  if (!visible_) return;
  sortChildren();
  Affine t = parentTransform * nodeToParentTransform();
  size_t i = 0;
  // Children with negative z are drawn behind this node's own content and the others in front; the
  // split relies on the sort above.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, t);
  draw(r, t);
  for (; i < children_.size(); ++i) children_[i]->visit(r, t);
}

}  // namespace engine
