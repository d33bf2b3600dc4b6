#pragma once
// A vertical scroll view: a clipped window (the view size) onto a taller container.
// A drag inside the window scrolls it, with a little inertia after release. It never
// keeps touches from the scene's own handlers.
#include "engine/Layer.h"

namespace engine {

class ScrollView : public Layer {
 public:
  // The view is `viewSize` from the node's position (its lower-left corner).
  static ScrollView* create(Size viewSize);
  Node* getContainer() const { return container_; }
  void setViewSize(Size s) { view_ = s; }
  Size getViewSize() const { return view_; }
  // The size of the scrolled content.
  void setContentSize(Size s) override;
  Size getScrollContentSize() const;
  // Container position relative to the view; y runs from (view height − content height) to 0.
  void setContentOffset(Vec2 offset);
  Vec2 getContentOffset() const;
  float minOffsetY() const;
  bool isDragging() const { return dragging_; }

  void onTouchesBegan(const Touches& t) override;
  void onTouchesMoved(const Touches& t) override;
  void onTouchesEnded(const Touches& t) override;
  void update(float dt) override;
  void visit(Renderer& r, const Affine& parentTransform) override;

 private:
  ScrollView() = default;
  Rect worldViewRect() const;
  Node* container_ = nullptr;
  Size view_;
  bool dragging_ = false;
  int trackedId_ = -1;
  float velocity_ = 0;
};

}  // namespace engine
