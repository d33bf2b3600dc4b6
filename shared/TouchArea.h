#pragma once
// Touch areas for small fingers. Whatever the child must touch or reach (a button, a
// tool to pick up, a target a tool must meet) accepts a touch anywhere on its drawn box
// and at least within a box of kMinSide × kMinSide design points centred on it (the
// platforms' own rule for touch targets: 44 phone points, two design points to one).
// The growth stops half-way to a neighbouring target, so two areas never take a touch
// that only one of them drew; where two drawn boxes overlap, the caller's order of
// tests decides as before. Every test here is the drawn test or more, never less.
//
// Boxes are in world space (design points, the scene layer's), whatever the nesting.
#include <initializer_list>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace touch {

inline constexpr float kMinSide = 88;

// The node's drawn box (its bounding box) brought into world space.
engine::Rect drawnBox(const engine::Node* n);
// `drawn` grown around its centre to at least kMinSide a side; each side's growth stops
// at the midpoint of the gap to a neighbour's drawn box that it would otherwise reach.
engine::Rect grow(const engine::Rect& drawn, const std::vector<engine::Rect>& neighbours = {});
// The node's touch area among its neighbours (null neighbours are skipped).
engine::Rect area(const engine::Node* n, std::initializer_list<const engine::Node*> neighbours = {});
engine::Rect area(const engine::Node* n, const std::vector<const engine::Node*>& neighbours);

// A touch at world point `p` on the node: on its drawn box or in its area. A node whose
// parent is scaled to nothing (a closed dialog) is never hit; visibility and opacity are
// the caller's tests, as the hit areas of invisible markers count.
bool hit(const engine::Node* n, engine::Vec2 p, std::initializer_list<const engine::Node*> neighbours = {});
bool hit(const engine::Node* n, engine::Vec2 p, const std::vector<const engine::Node*>& neighbours);
// A group of targets tested in the caller's order (null entries take no part, neither
// as targets nor as neighbours): the ones whose drawn box holds `p`, or, when none does,
// the ones whose area among the others holds it. A touch that reached a drawn target
// before reaches the same one now; only a touch that reached nothing is widened.
std::vector<bool> hits(const std::vector<const engine::Node*>& group, engine::Vec2 p);
// The index of the first of `hits`, or -1.
int pick(const std::vector<const engine::Node*>& group, engine::Vec2 p);

// A tool's tip over a target: the target's position lies in the tip's area.
bool holds(const engine::Node* tip, const engine::Node* target);
// A tool (or its probe) meets a target: its area meets the target's drawn box.
bool meet(const engine::Node* tool, const engine::Node* target);
// Which of a group of targets a tool's tip reaches (null entries take no part): the ones
// whose drawn box meets the tip's, or, when none does, the ones whose area among the
// others holds the tip's position. A tip on its mark counts for that mark alone, however
// close the next one lies: a gradual task counts its moves for the item aimed at.
std::vector<bool> reached(const engine::Node* tip, const std::vector<const engine::Node*>& group);

}  // namespace touch
