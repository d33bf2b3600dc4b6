/*
 * Decides touches and tool contacts in world space, in two steps: the drawn test from
 * shared/SceneFrame.h, then a box widened by grow(). Single-node tests accept either one. Group
 * tests use the widened areas only when no member passes the drawn test, so a near miss can't
 * compete with a direct hit. Null nodes and nodes under a collapsed parent are turned away before
 * their boxes are used.
 */
#include "shared/TouchArea.h"

#include <algorithm>

#include "shared/SceneFrame.h"

using namespace engine;

namespace touch {

namespace {

// A parent scaled to nothing has no space to convert into.
bool collapsed(const Node* n) {
  // A node without a parent counts as not collapsed; its own coordinates are taken as world ones.
  if (!n) return false;
  Affine t = n->nodeToWorldTransform();
  // A zero determinant means the transform flattens its content to a line or a point, as a scale
  // of 0 on either axis does.
  return t.a * t.d - t.b * t.c == 0;
}

Vec2 worldPosition(const Node* n) {
  const Node* parent = n->getParent();
  return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

// The node itself is skipped, so callers can pass the whole group it belongs to.
Rect areaAmong(const Node* n, const Node* const* first, const Node* const* last) {
  std::vector<Rect> others;
  for (; first != last; ++first)
    if (*first && *first != n) others.push_back(drawnBox(*first));
  return grow(drawnBox(n), others);
}

// The members of `group` whose area among the others holds `p`.
std::vector<bool> widened(const std::vector<const Node*>& group, Vec2 p) {
  std::vector<bool> out(group.size(), false);
  for (size_t i = 0; i < group.size(); ++i)
    out[i] = group[i] && !collapsed(group[i]->getParent()) &&
             areaAmong(group[i], group.data(), group.data() + group.size()).containsPoint(p);
  return out;
}

}  // namespace

Rect drawnBox(const Node* n) {
  Rect box = n->getBoundingBox();
  const Node* parent = n->getParent();
  if (!parent) return box;
  Affine t = parent->nodeToWorldTransform();
  return t.applyRect(box);
}

// Example: a box spanning x 0 to 40 grows to -24 to 64. A neighbour level with it at 60 to 100
// leaves a gap of 20, so the right side stops at 50; the neighbour's own growth, 36 to 124, is cut
// to start at 50 too. A cut area can therefore be narrower than kMinSide.
Rect grow(const Rect& drawn, const std::vector<Rect>& neighbours) {
  Rect g = drawn;
  if (g.size.width < kMinSide) {
    g.origin.x = drawn.midX() - kMinSide / 2;
    g.size.width = kMinSide;
  }
  if (g.size.height < kMinSide) {
    g.origin.y = drawn.midY() - kMinSide / 2;
    g.size.height = kMinSide;
  }
  float left = g.minX(), right = g.maxX(), bottom = g.minY(), top = g.maxY();
  for (const Rect& nb : neighbours) {
    // Tested against the sides as cut so far, so a neighbour that an earlier cut put out of reach
    // changes nothing.
    if (!Rect(left, bottom, right - left, top - bottom).intersectsRect(nb)) continue;
    // The side facing the widest gap stops half-way across it; the neighbour, grown the
    // same way, stops at the same line. Overlapping drawn boxes leave it to the caller.
    const float gaps[4] = {nb.minX() - drawn.maxX(), drawn.minX() - nb.maxX(), nb.minY() - drawn.maxY(),
                           drawn.minY() - nb.maxY()};
    int side = static_cast<int>(std::max_element(gaps, gaps + 4) - gaps);
    float half = gaps[side] / 2;
    // A gap of 0 passes: the side then stops at the drawn edge. As half is not negative, no cut
    // goes inside the drawn box.
    if (gaps[side] < 0) continue;
    switch (side) {
      case 0: right = std::min(right, drawn.maxX() + half); break;
      case 1: left = std::max(left, drawn.minX() - half); break;
      case 2: top = std::min(top, drawn.maxY() + half); break;
      default: bottom = std::max(bottom, drawn.minY() - half); break;
    }
  }
  return {left, bottom, right - left, top - bottom};
}

Rect area(const Node* n, std::initializer_list<const Node*> neighbours) {
  return areaAmong(n, neighbours.begin(), neighbours.end());
}

Rect area(const Node* n, const std::vector<const Node*>& neighbours) {
  return areaAmong(n, neighbours.data(), neighbours.data() + neighbours.size());
}

bool hit(const Node* n, Vec2 p, std::initializer_list<const Node*> neighbours) {
  return hit(n, p, std::vector<const Node*>(neighbours));
}

bool hit(const Node* n, Vec2 p, const std::vector<const Node*>& neighbours) {
  if (!n || collapsed(n->getParent())) return false;
  return frame::hitNested(const_cast<Node*>(n), p) || area(n, neighbours).containsPoint(p);
}

std::vector<bool> hits(const std::vector<const Node*>& group, Vec2 p) {
  std::vector<bool> out(group.size(), false);
  bool drawn = false;
  for (size_t i = 0; i < group.size(); ++i) {
    const Node* n = group[i];
    out[i] = n && !collapsed(n->getParent()) && frame::hitNested(const_cast<Node*>(n), p);
    drawn = drawn || out[i];
  }
  // Example: level boxes at x 0 to 40 and 30 to 60 overlap, so neither limits the other and both
  // areas hold x 50. Only the second drew it, and it alone is returned.
  return drawn ? out : widened(group, p);
}

int pick(const std::vector<const Node*>& group, Vec2 p) {
  std::vector<bool> h = hits(group, p);
  for (size_t i = 0; i < h.size(); ++i)
    if (h[i]) return static_cast<int>(i);
  return -1;
}

bool holds(const Node* tip, const Node* target) {
  if (!tip || !target || collapsed(tip->getParent())) return false;
  return frame::boxHoldsNodePosition(const_cast<Node*>(tip), const_cast<Node*>(target)) ||
         area(tip).containsPoint(worldPosition(target));
}

// Only the tool is widened; growing the target as well would make them meet from further apart.
bool meet(const Node* tool, const Node* target) {
  if (!tool || !target || collapsed(tool->getParent())) return false;
  return frame::boxesMeet(const_cast<Node*>(tool), const_cast<Node*>(target)) ||
         area(tool).intersectsRect(drawnBox(target));
}

std::vector<bool> reached(const Node* tip, const std::vector<const Node*>& group) {
  std::vector<bool> out(group.size(), false);
  if (!tip || collapsed(tip->getParent())) return out;
  bool drawn = false;
  for (size_t i = 0; i < group.size(); ++i) {
    out[i] = group[i] && frame::boxesMeet(const_cast<Node*>(tip), const_cast<Node*>(group[i]));
    drawn = drawn || out[i];
  }
  // The fallback tests the tip's position, not its box, which could touch several widened areas at
  // once.
  return drawn ? out : widened(group, worldPosition(tip));
}

}  // namespace touch
