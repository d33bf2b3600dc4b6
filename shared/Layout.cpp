/*
 * Collects table descriptions through one describer per scene type, and gives fresh sprites their
 * starting look.
 */
#include "shared/Layout.h"

namespace frame {

// Function-local, so tables constructed before main in other files find the list ready.
std::vector<LayoutDescriber>& layoutDescribers() {
  static std::vector<LayoutDescriber> all;
  return all;
}

std::vector<LayoutInfo> layoutRegistry() {
  std::vector<LayoutInfo> out;
  for (LayoutDescriber d : layoutDescribers()) d(out);
  return out;
}

void applyLook(engine::Sprite* s, engine::Vec2 anchor, int opacity, bool visible, float scale,
               const std::optional<float>& scaleX, const std::optional<float>& scaleY, float rotation,
               const std::optional<int>& tag, bool flipX) {
  s->setAnchorPoint(anchor);
  s->setOpacity(opacity);
  s->setVisible(visible);
  // The uniform scale goes first so that scaleX or scaleY can override one axis.
  s->setScale(scale);
  if (scaleX) s->setScaleX(*scaleX);
  if (scaleY) s->setScaleY(*scaleY);
  s->setRotation(rotation);
  if (tag) s->setTag(*tag);
  s->setFlippedX(flipX);
}

}  // namespace frame
