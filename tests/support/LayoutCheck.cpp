/*
 * Works out by sampling points how much of a sprite's picture is hidden. drawingOrder flattens the
 * node tree into a list in painting order, with each sprite's transform and clip, and measure
 * tests one entry against those that come after its subtree. Watch::afterFrame runs both in a
 * cycle of 15 frames: the last frame before a moment stores the transforms in before_, and the
 * moment itself compares against them to tell rest from motion. It therefore has to be called
 * after every stepped frame.
 */
#include "tests/support/LayoutCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "scenes/SniperScene.h"
#include "tests/support/Features.h"

using engine::Affine;
using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace layoutcheck {

namespace {

constexpr float kSample = 2;      // design points between samples
constexpr int kDrawnAlpha = 128;  // a pixel of the picture counts from this alpha
constexpr int kOpaque = 200;      // a picture hides what lies under it from this alpha and opacity
constexpr long kEvery = 15;       // frames between moments (0.25 s)

// Mirrors Node::visit: negative z children, the node, the others; scroll views and the
// scope clip what they hold.
void walk(Node* node, const Affine& parent, Rect clip, std::vector<Drawn>& out) {
  if (!node->isVisible()) return;
  // The first loop below stops at the first child whose z is not negative, so it needs them
  // sorted.
  node->sortChildren();
  const Affine t = parent * node->nodeToParentTransform();
  if (auto* list = dynamic_cast<engine::ScrollView*>(node)) {
    const engine::Size v = list->getViewSize();
    clip = clip.intersection(t.applyRect(Rect(0, 0, v.width, v.height)));
  } else if (dynamic_cast<SniperScene*>(node)) {
    clip = clip.intersection(SniperScene::scissorRect);
  }
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], t, clip, out);
  auto* sprite = dynamic_cast<Sprite*>(node);
  const size_t self = out.size();
  if (sprite && sprite->getTexture()) out.push_back({sprite, t, clip, 0});
  for (; i < children.size(); ++i) walk(children[i], t, clip, out);
  // Children with negative z come before `self`, outside the range; a sprite at index 4 with three
  // drawn descendants after it gets subtreeEnd 8. The check fails when this node added no entry of
  // its own and out[self] belongs to a child.
  if (self < out.size() && out[self].sprite == sprite) out[self].subtreeEnd = out.size();
}

// Alpha of a sprite's picture at a point of its own space, mirrored when it is flipped.
struct Picture {
  SDL_Surface* pixels = nullptr;
  Rect frame;
  float w = 0, h = 0;
  bool flip = false;
  explicit Picture(Sprite* s)
      : pixels(play::picturePixels(play::pictureOf(s))),
        frame(s->getSpriteFrame().rect),
        w(s->getContentSize().width),
        h(s->getContentSize().height),
        flip(s->isFlippedX()) {}
  int alpha(Vec2 l) const {
    if (!pixels || l.x < 0 || l.y < 0 || l.x >= w || l.y >= h) return 0;
    // Scales from the sprite's size to the frame in the picture and turns y over. For a 100 x 50
    // sprite showing a 200 x 100 frame at 0,0, the point 10,40 reads pixel 20,20, or 180,20 when
    // flipped.
    const float u = flip ? w - l.x : l.x;
    const int x = static_cast<int>(frame.origin.x + u * frame.size.width / w);
    const int y = static_cast<int>(frame.origin.y + (h - l.y) * frame.size.height / h);
    if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return 0;
    return static_cast<const uint8_t*>(pixels->pixels)[y * pixels->pitch + x * 4 + 3];
  }
};

bool sameTransform(const Affine& a, const Affine& b) {
  // Allowed per value and per frame. All six values count, so a picture that turns or pulses in
  // place is moving, while a drift slower than about 0.6 points a second passes as rest.
  constexpr float e = 0.01f;
  return std::fabs(a.a - b.a) < e && std::fabs(a.b - b.b) < e && std::fabs(a.c - b.c) < e &&
         std::fabs(a.d - b.d) < e && std::fabs(a.tx - b.tx) < e && std::fabs(a.ty - b.ty) < e;
}

}  // namespace

std::vector<Drawn> drawingOrder(Node* root) {
  std::vector<Drawn> out;
  if (root) walk(root, Affine::identity(), Rect(0, 0, 640, 960), out);
  return out;
}

Hidden measure(const std::vector<Drawn>& drawing, size_t i, const Rect* part) {
  Hidden hidden;
  const Drawn& target = drawing[i];
  const Picture picture(target.sprite);
  const Rect box = part ? *part : Rect(0, 0, picture.w, picture.h);
  const Rect area = target.world.applyRect(box);
  const Affine toLocal = target.world.inverse();

  struct Cover {
    const Drawn* d;
    Picture picture;
    Affine toLocal;
    Rect area;
  };
  std::vector<Cover> covers;
  // Starting past the subtree keeps a sprite's own children from counting as covers.
  for (size_t j = target.subtreeEnd; j < drawing.size(); ++j) {
    const Drawn& d = drawing[j];
    if (!(d.hides || d.overlay) || d.sprite->getOpacity() < kOpaque) continue;
    const Rect a = d.world.applyRect(Rect(0, 0, d.sprite->getContentSize().width, d.sprite->getContentSize().height));
    if (!a.intersectsRect(area)) continue;
    covers.push_back({&d, Picture(d.sprite), d.world.inverse(), a.intersection(d.clip)});
  }
  std::map<std::string, int> by;
  // Samples sit in the middle of 2 x 2 cells: an area from 0 to 10 is read at 1, 3, 5, 7 and 9.
  for (float y = area.minY() + kSample / 2; y < area.maxY(); y += kSample)
    for (float x = area.minX() + kSample / 2; x < area.maxX(); x += kSample) {
      const Vec2 p(x, y), l = toLocal.apply(p);
      if (!box.containsPoint(l) || picture.alpha(l) < kDrawnAlpha) continue;
      auto under = [&](const Cover& c) { return c.area.containsPoint(p) && c.picture.alpha(c.toLocal.apply(p)) >= kOpaque; };
      if (std::any_of(covers.begin(), covers.end(), [&](const Cover& c) { return c.d->overlay && under(c); })) continue;
      ++hidden.drawn;
      // The far edges are tested apart so that they lie outside: x 640 is off a screen 640 wide.
      if (!target.clip.containsPoint(p) || x >= target.clip.maxX() || y >= target.clip.maxY()) continue;
      ++hidden.onScreen;
      // A sample is credited to the first cover found and then left, so two covers over one point
      // count once and covered never exceeds onScreen.
      for (const Cover& c : covers) {
        if (!c.d->hides || !under(c)) continue;
        ++hidden.covered;
        ++by[play::pictureOf(c.d->sprite)];
        break;
      }
    }
  int most = 0;
  for (const auto& [name, n] : by)
    if (n > most) most = n, hidden.coveredBy = name;
  hidden.under = std::move(by);
  return hidden;
}

Watch::Watch(std::vector<Row> rows, std::vector<std::string> onPurpose)
    : rows_(std::move(rows)), onPurpose_(std::move(onPurpose)), worst_(rows_.size()) {
  for (const Row& r : rows_) {
    const std::vector<double>& box = r.part ? exportedNumbers(r.part) : std::vector<double>{};
    hasPart_.push_back(box.size() == 4);
    // The exported corners become origin and size: 10 20 50 80 gives a box at 10,20 of 40 x 60.
    // Without exactly four numbers hasPart_ is false and the whole picture is measured.
    parts_.push_back(box.size() == 4 ? Rect(static_cast<float>(box[0]), static_cast<float>(box[1]),
                                            static_cast<float>(box[2] - box[0]), static_cast<float>(box[3] - box[1]))
                                     : Rect());
  }
}

void Watch::afterFrame(Harness& h) {
  const long frame = h.frameCount();
  // Frame 29 prepares and frame 30 measures. A transition on either one empties before_, so
  // nothing counts as at rest until the next pair.
  const bool measuring = frame % kEvery == 0, preparing = frame % kEvery == kEvery - 1;
  if (!measuring && !preparing) return;
  engine::Director& director = engine::Director::instance();
  if (director.isInTransition()) {
    before_.clear();
    return;
  }
  const std::string scene = h.top();
  std::vector<Drawn> drawing = drawingOrder(director.getRunningScene());
  if (preparing) {
    before_.clear();
    // The keys are only compared, never followed, as a sprite may be gone by the next frame.
    for (const Drawn& d : drawing) before_[d.sprite] = d.world;
    return;
  }
  for (Drawn& d : drawing) {
    auto was = before_.find(d.sprite);
    const std::string picture = play::pictureOf(d.sprite);
    d.overlay = std::find(onPurpose_.begin(), onPurpose_.end(), picture) != onPurpose_.end();
    d.hides = was != before_.end() && sameTransform(was->second, d.world) && !d.overlay;
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (scene != rows_[r].scene) continue;
    for (size_t i = 0; i < drawing.size(); ++i) {
      Sprite* s = drawing[i].sprite;
      if (s->getOpacity() < kDrawnAlpha || play::pictureOf(s) != rows_[r].picture) continue;
      auto was = before_.find(s);
      const bool atRest = was != before_.end() && sameTransform(was->second, drawing[i].world);
      if (!atRest && !rows_[r].moving) continue;
      Hidden hidden = measure(drawing, i, hasPart_[r] ? &parts_[r] : nullptr);
      if (hidden.onScreen == 0) continue;
      Worst& w = worst_[r];
      ++w.moments;
      if (!atRest) {
        // On its path: what the design fixes there is not counted.
        ++w.inMotion;
        // With 100 samples drawn, 80 on screen and 10 covered, the fraction is 0.3; forgiving the
        // edge leaves 0.1. A picture missing from `under` takes off 0.
        if (rows_[r].passesEdge) hidden.onScreen = hidden.drawn;
        if (const char* behind = rows_[r].passesBehind) hidden.covered -= hidden.under[behind];
      }
      // The first moment is kept even at fraction 0, so that time and why are filled; later ones
      // must be strictly worse.
      if (hidden.fraction() <= w.fraction && w.moments > 1) continue;
      w.fraction = hidden.fraction();
      w.time = frame * Harness::kStep;
      char why[200];
      std::snprintf(why, sizeof why, "%.0f%% off screen or clipped, %.0f%% under %s",
                    100.0 * (hidden.drawn - hidden.onScreen) / hidden.drawn, 100.0 * hidden.covered / hidden.drawn,
                    hidden.coveredBy.empty() ? "nothing" : hidden.coveredBy.c_str());
      w.why = why;
    }
  }
  before_.clear();
}

}  // namespace layoutcheck
