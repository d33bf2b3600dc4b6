#pragma once
// Static layouts as data. A scene's set-up layout is a table of rows in creation order:
// which member receives the picture, the picture file, where it stands, and how it looks
// at the start (parent, z, anchor, opacity, visibility, scale, rotation, tag, flip,
// offset in design points, the list it joins, a shift by its own size, the array element
// it fills).
// `place` builds a table onto a scene; behaviour (actions, touch, steps) stays in code.
//
//   const frame::Layout<BodyCutScene> BodyCutScene::layout{"BodyCutScene", {
//       {&BodyCutScene::background, "bodycutscene/bg.png", frame::frac(0.5, 0.5)},
//       {&BodyCutScene::cottonSpot, "common/r1.png", frame::frac(0.078125, 0.248959),
//        {.parent = &BodyCutScene::cottonTool, .visible = false, .scale = 1.5f}},
//   }};
//
// A row's parent names a member filled by an earlier row of the same table (or, for a
// table built in several parts, by an earlier part); without one the row goes onto the
// layer the table is built on.
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace frame {

// The one position function: (a w, b h), the product in double precision, stored in
// single precision.
inline engine::Vec2 at(engine::Size s, double a, double b) {
  return {static_cast<float>(a * s.width), static_cast<float>(b * s.height)};
}

// Where a row stands: fractions of the window, or design points.
struct Spot {
  double x = 0, y = 0;
  bool fraction = true;
  engine::Vec2 in(engine::Size s) const {
    return fraction ? at(s, x, y) : engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
  }
};
constexpr Spot frac(double a, double b) { return {a, b, true}; }
constexpr Spot pt(double x, double y) { return {x, y, false}; }

// How a row looks at the start; the defaults are a fresh sprite's.
template <class S>
struct Look {
  engine::Sprite* S::*parent = nullptr;
  int z = 0;
  engine::Vec2 anchor{0.5f, 0.5f};
  int opacity = 255;
  bool visible = true;
  float scale = 1;
  std::optional<float> scaleX{}, scaleY{};
  float rotation = 0;
  std::optional<int> tag{};
  bool flipX = false;
  // Design points added to the place (a place written as 0.75 h - 50).
  engine::Vec2 offset{0, 0};
  // A list the scene keeps of such nodes; the sprite is appended to it.
  std::vector<engine::RefPtr<engine::Sprite>> S::*into = nullptr;
  // The same for a list of plain pointers (the tree keeps the sprites).
  std::vector<engine::Sprite*> S::*list = nullptr;
  // Added to the place before `offset`, in units of the picture's own size ({-0.5f, 0}:
  // half its width to the left, a picture flush with a right edge).
  engine::Vec2 sizeShift{0, 0};
  // Where the sprite is also stored when no member pointer can name the place (an element
  // of an array member): a function of the scene giving that place.
  engine::Sprite** (*slot)(S&) = nullptr;
};

template <class S>
struct Place {
  engine::Sprite* S::*node = nullptr;  // null: a picture nothing refers to later
  const char* file = nullptr;
  Spot at{};
  Look<S> look{};
};

// What a test needs of any table: each row's file and the index of the row its parent
// is (-1 without a parent or when the parent is given before the table is built, -2
// when no earlier row fills it).
struct LayoutRow {
  std::string file;
  int parentRow = -1;
};
struct LayoutInfo {
  const char* name;
  std::vector<LayoutRow> rows;
};
// Every table of the program (each registers itself as it is constructed, before main).
using LayoutDescriber = void (*)(std::vector<LayoutInfo>&);
std::vector<LayoutDescriber>& layoutDescribers();
std::vector<LayoutInfo> layoutRegistry();

// Applies a row's look to a fresh sprite (shared by every table).
void applyLook(engine::Sprite* s, engine::Vec2 anchor, int opacity, bool visible, float scale,
               const std::optional<float>& scaleX, const std::optional<float>& scaleY, float rotation,
               const std::optional<int>& tag, bool flipX);

template <class S>
struct Layout {
  const char* name;
  std::vector<Place<S>> rows;
  // Members a row may name as parent that are filled before the table is built (by
  // another table of a frame, or by code).
  std::vector<engine::Sprite* S::*> given{};

  Layout(const char* n, std::vector<Place<S>> r, std::vector<engine::Sprite* S::*> g = {})
      : name(n), rows(std::move(r)), given(std::move(g)) {
    all().push_back(this);
    if (all().size() == 1) layoutDescribers().push_back(&Layout::describeInto);
  }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // The index of the earlier row that fills `member`: -1 when it is given, -2 when
  // nothing fills it.
  int rowOf(engine::Sprite* S::*member, size_t before) const {
    for (size_t i = before; i-- > 0;)
      if (rows[i].node == member) return static_cast<int>(i);
    for (auto g : given)
      if (g == member) return -1;
    return -2;
  }
  std::vector<LayoutRow> describe() const {
    std::vector<LayoutRow> out;
    for (size_t i = 0; i < rows.size(); ++i)
      out.push_back({rows[i].file ? rows[i].file : "", rows[i].look.parent ? rowOf(rows[i].look.parent, i) : -1});
    return out;
  }

  static void describeInto(std::vector<LayoutInfo>& out) {
    for (const Layout* t : all()) out.push_back({t->name, t->describe()});
  }

 private:
  static std::vector<const Layout*>& all() {
    static std::vector<const Layout*> tables;
    return tables;
  }
};

// Builds the rows onto `layer` (the scene) in order; each sprite is stored in its member.
template <class S>
void place(S& scene, engine::Node* layer, engine::Size screen, const Layout<S>& table) {
  for (const Place<S>& row : table.rows) {
    engine::Sprite* s = engine::Sprite::create(row.file);
    const Look<S>& l = row.look;
    engine::Vec2 p = row.at.in(screen);
    if (l.sizeShift.x != 0 || l.sizeShift.y != 0) {
      const engine::Size c = s->getContentSize();
      p = p + engine::Vec2(l.sizeShift.x * c.width, l.sizeShift.y * c.height);
    }
    s->setPosition(p + l.offset);
    applyLook(s, l.anchor, l.opacity, l.visible, l.scale, l.scaleX, l.scaleY, l.rotation, l.tag, l.flipX);
    engine::Node* parent = l.parent ? static_cast<engine::Node*>(scene.*(l.parent)) : layer;
    parent->addChild(s, l.z);
    if (row.node) scene.*(row.node) = s;
    if (l.into) (scene.*(l.into)).push_back(s);
    if (l.list) (scene.*(l.list)).push_back(s);
    if (l.slot) *l.slot(scene) = s;
  }
}

}  // namespace frame
