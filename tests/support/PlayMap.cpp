/*
 * Walks through the title, the selection map and the dress-up room by tapping node centres and
 * running frames until the scene's own state shows the result. playDressUp chains the room's steps
 * and stops at the first that fails. Coats and caps share openList and choose, where a flag
 * selects the matching fields; choose needs its list already open, and uses listWindow and
 * scrollList to bring an item into reach.
 */
#include "tests/support/PlayMap.h"

#include <algorithm>
#include <vector>

#include "engine/ScrollView.h"
#include "scenes/DressUpScene.h"
#include "scenes/MainScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"

using engine::Rect;
using engine::ScrollView;
using engine::Sprite;
using engine::Vec2;

namespace playmap {

namespace {

bool idle(const std::vector<engine::RefPtr<Sprite>>& items) {
  return std::all_of(items.begin(), items.end(),
                     [](const engine::RefPtr<Sprite>& s) { return s->getNumberOfRunningActions() == 0; });
}

// The list buttons answer and the panel has come to rest.
bool roomReady(DressUpScene* d) {
  return d->buttonsReady && d->dressPanel->getNumberOfRunningActions() == 0;
}

bool openList(Harness& h, bool coats) {
  auto* d = h.scene<DressUpScene>();
  if (!d || !h.runUntil([d] { return roomReady(d); }, 3.0)) return false;
  h.tap(Harness::centre(coats ? d->coatButton : d->capButton));
  ScrollView* list = coats ? d->coatList : d->capList;
  auto& items = coats ? d->coatItems : d->capItems;
  // The list has to be visible as soon as the tap returns; only the items' actions and listReady
  // get up to a second more.
  return list->isVisible() && h.runUntil([&] { return idle(items) && d->listReady; }, 1.0);
}

bool choose(Harness& h, bool coats, int n) {
  auto* d = h.scene<DressUpScene>();
  if (!d) return false;
  ScrollView* list = coats ? d->coatList : d->capList;
  if (!list->isVisible()) return false;
  engine::Node* item = list->getContainer()->getChildByTag(n);
  if (!item) return false;
  Rect window = listWindow(list);
  Vec2 at = Harness::centre(item);
  if (!window.containsPoint(at)) {
    // Brings the item to the middle of the window: with a window from y 100 to 500 and an item at
    // 40, the drag is 300 - 40 = 260 upwards. The centre is then read again because the item has
    // moved.
    scrollList(h, list, window.midY() - at.y);
    at = Harness::centre(item);
  }
  h.tap(at);
  bool landed = h.runUntil(
      [d, coats] { return d->listReady && (coats ? d->flyingCoat == nullptr : d->flyingCap == nullptr); }, 1.0);
  // The wait can also end when no piece ever flew, so the chosen number decides whether the tap
  // worked.
  return landed && (coats ? d->chosenCoat : d->chosenCap) == n;
}

}  // namespace

bool openMapFromTitle(Harness& h) {
  auto* title = h.scene<MainScene>();
  if (!title) return false;
  h.tap(Harness::centre(title->playButton));
  return h.runUntil(
      [&h] { return h.top() == "SelectionScene" && !engine::Director::instance().isInTransition(); }, 1.5);
}

Vec2 mapEntryPoint(Harness& h, int tag) {
  auto* map = h.scene<SelectionScene>();
  engine::Node* entry = map ? map->getChildByTag(tag) : nullptr;
  return entry ? Harness::centre(entry) : Vec2(-1, -1);
}

void showMap(Harness& h) {
  frame::replaceWith(SelectionScene::scene(), frame::fade0());
  h.frames(1);
}

int starsShown(SelectionScene* map, int tag) {
  int n = 0;
  // Only full opacity adds 1; a star still fading in does not count.
  for (auto& s : map->entryStars[tag]) n += s->getOpacity() == 255;
  return n;
}

bool pulses(Harness& h, SelectionScene* map, int tag) {
  return h.runUntil([&] { return map->mapEntries[tag]->getScaleX() < 0.65f; }, 1.0);
}

bool tapMapEntry(Harness& h, int tag) {
  Vec2 p = mapEntryPoint(h, tag);
  // A negative x is how mapEntryPoint reports a missing map or entry.
  if (p.x < 0) return false;
  h.tap(p);
  return h.runUntil([&h] { return h.top() != "SelectionScene"; }, 2.5);
}

bool openCoatList(Harness& h) { return openList(h, true); }
bool openCapList(Harness& h) { return openList(h, false); }
bool chooseCoat(Harness& h, int n) { return choose(h, true, n); }
bool chooseCap(Harness& h, int n) { return choose(h, false, n); }

bool pressTick(Harness& h) {
  auto* d = h.scene<DressUpScene>();
  if (!d || !d->tickButton->isVisible()) return false;
  h.tap(Harness::centre(d->tickButton));
  // No frames are run after the tap, so the map must be on top by the time it returns.
  return h.top() == "SelectionScene";
}

bool playDressUp(Harness& h, int coat, int cap) {
  return openCoatList(h) && chooseCoat(h, coat) && openCapList(h) && chooseCap(h, cap) && pressTick(h);
}

Rect listWindow(ScrollView* list) {
  engine::Size view = list->getViewSize();
  // Uses the view size, not the size of the content, so the result is the visible part only.
  return list->nodeToWorldTransform().applyRect(Rect(0, 0, view.width, view.height));
}

void scrollList(Harness& h, ScrollView* list, float dy) {
  Rect window = listWindow(list);
  // Start at the end of the window the finger moves away from, on screen.
  float x = std::min(window.midX(), 630.0f);
  // Starting 5 points inside the edge leaves room for the drag: in a window from 100 to 500, dy =
  // 260 runs from 105 to 365, and dy = -260 from 495 to 235.
  Vec2 from(x, dy < 0 ? window.maxY() - 5 : window.minY() + 5);
  Vec2 to = from + Vec2(0, dy);
  const int steps = 20;
  h.down(from);
  h.frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Step 20 already reaches `to`, so the move after the loop adds a frame without displacement.
    h.move(from + Vec2(0, dy * i / steps));
    h.frames(1);
  }
  h.move(to);  // the finger rests: no fling after the lift
  h.frames(1);
  h.up(to);
  h.frames(1);
}

}  // namespace playmap
