/*
 * Shows a clipped window onto a container node that moves vertically. Touches and inertia both end
 * in setContentOffset(), which keeps the container within its range. One finger at a time is
 * tracked; its last movement becomes the velocity that update() plays out after release.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

ScrollView* ScrollView::create(Size viewSize) {
  auto* s = new ScrollView();
  s->init();
  s->anchor_ = {0, 0};
  s->view_ = viewSize;
  s->container_ = Node::create();
  s->container_->setContentSize(viewSize);
  s->Node::addChild(s->container_);
  s->setTouchEnabled(true);
  s->scheduleUpdate();
  // Written directly because setContentSize() is overridden to resize the container.
  s->size_ = viewSize;
  s->autorelease();
  return s;
}

void ScrollView::setContentSize(Size s) {
  if (container_) container_->setContentSize(s);
  // Clamps the present offset again, since shorter content may have put it out of range.
  setContentOffset(getContentOffset());
}

Size ScrollView::getScrollContentSize() const { return container_ ? container_->getContentSize() : Size(); }

float ScrollView::minOffsetY() const {
  float h = getScrollContentSize().height * (container_ ? container_->getScaleY() : 1);
  // A view of 300 over content of 1000 gives -700; content of 200 gives 0 and cannot scroll. Never
  // being above 0 also keeps the clamp bounds in order.
  return std::min(0.0f, view_.height - h);
}

void ScrollView::setContentOffset(Vec2 o) {
  if (!container_) return;
  o.y = std::clamp(o.y, minOffsetY(), 0.0f);
  o.x = 0;  // vertical only
  container_->setPosition(o);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Rect ScrollView::worldViewRect() const {
  Affine t = nodeToWorldTransform();
  // The view box in the node's space, ignoring the anchor shift of layers.
  return t.applyRect(Rect(0, 0, view_.width, view_.height));
}

void ScrollView::onTouchesBegan(const Touches& t) {
  // A trackedId_ of -1 means no finger is held, so further fingers are ignored until release.
  if (t.empty() || trackedId_ != -1 || !isVisibleInTree()) return;
  if (!worldViewRect().containsPoint(t[0]->getLocation())) return;
  trackedId_ = t[0]->getId();
  dragging_ = true;
  velocity_ = 0;
}

void ScrollView::onTouchesMoved(const Touches& t) {
  for (Touch* touch : t) {
    if (touch->getId() != trackedId_) continue;
    // The finger's movement in this node's space.
    Vec2 a = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 b = convertToNodeSpace(touch->getLocation());
    float dy = b.y - a.y;
    setContentOffset({0, getContentOffset().y + dy});
    velocity_ = dy;
  }
}

void ScrollView::onTouchesEnded(const Touches& t) {
  for (Touch* touch : t)
    if (touch->getId() == trackedId_) {
      trackedId_ = -1;
      dragging_ = false;
    }
}

void ScrollView::update(float dt) {
  if (dragging_ || std::fabs(velocity_) < 0.5f) {
    if (!dragging_) velocity_ = 0;
    return;
  }
  setContentOffset({0, getContentOffset().y + velocity_});
  // Velocity is in points per update, not per second: 10 moves 10, then 9.2, and drops below 0.5
  // after 36 updates.
  velocity_ *= 0.92f;
  float y = getContentOffset().y;
  if (y <= minOffsetY() || y >= 0) velocity_ = 0;
}

void ScrollView::visit(Renderer& r, const Affine& parentTransform) {
  if (!visible_) return;
  Affine t = parentTransform * nodeToParentTransform();
  // The early return above comes before this push, so pushes and pops stay paired.
  r.pushClip(t.applyRect(Rect(0, 0, view_.width, view_.height)));
  sortChildren();
  for (Node* c : children_) c->visit(r, t);
  r.popClip();
}

}  // namespace engine
