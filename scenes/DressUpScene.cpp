#include "scenes/DressUpScene.h"

#include <string>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/SelectionScene.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {

// Where a flown coat ends and the worn coat hangs, (a w, b h).
constexpr float kCoatX = 0.468229f, kCoatY = 0.614258f;

const char* compliment(int n) {
  switch (n) {
    case 1:
    case 2: return "sounds/cool.mp3";
    case 3: return "sounds/love it.mp3";
    case 4: return "sounds/15 - Fabulous.wav";
    case 5: return "sounds/12 - Perfect!.wav";
    default: return nullptr;
  }
}

}  // namespace

Scene* DressUpScene::scene() { return frame::createScene<DressUpScene>("DressUpScene"); }

DressUpScene::~DressUpScene() = default;

// The cap button has grown in: both list buttons answer from now on.
void DressUpScene::playOn() { buttonsReady = true; }

// The items have slid in: an item may be chosen, unless a piece is still in flight (it
// opens the lists when it lands, so that no second piece replaces one on its way).
void DressUpScene::gridflagfun() { listReady = !flyingCoat && !flyingCap; }

// A list button: that list shows and its items slide in, then gridflagfun.
void DressUpScene::openList(ScrollView* show, ScrollView* hide, std::vector<RefPtr<Sprite>>& items,
                            const std::vector<Vec2>& homes) {
  audio().playEffect("sounds/click.mp3");
  show->setVisible(true);
  hide->setVisible(false);
  // Each item drops 400 points and springs back to its resting place (not to where an
  // earlier, unfinished slide left it).
  for (size_t i = 0; i < items.size(); ++i) {
    Sprite* item = items[i];
    Vec2 home = homes[i];
    item->stopAllActions();
    item->setPosition(home);
    item->runAction(sequence({moveTo(0, {home.x, home.y - 400}), easeBackInOut(moveTo(0.5f, home)),
                              callFunc([this] { gridflagfun(); })}));
  }
}

Sprite* DressUpScene::itemAt(ScrollView* list, const std::vector<RefPtr<Sprite>>& items, Vec2 p) const {
  if (!list->isVisible()) return nullptr;
  // Only the items shown in the list's window take part (scrolled out, an item is hidden
  // by the window's edge); each takes a touch on its picture or its touch area among the
  // others, which may reach a little beyond the narrow window.
  const Size view = list->getViewSize();
  std::vector<const engine::Node*> group;
  for (const auto& item : items) {
    const Rect box = touch::drawnBox(item.get());
    const Vec2 inView = list->convertToNodeSpace(Vec2(box.midX(), box.midY()));
    const bool shown = inView.x >= 0 && inView.y >= 0 && inView.x <= view.width && inView.y <= view.height;
    group.push_back(shown ? item.get() : nullptr);
  }
  const int i = touch::pick(group, p);
  return i < 0 ? nullptr : items[i].get();
}

void DressUpScene::onTouchesBegan(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  idleCue->touched();

  // 1. The tick: unlock the first patient once, then back to the map.
  if (tickButton->isVisible() && touch::hit(tickButton, p)) {
    if (progress::get(keys::level) < 1) {
      SelectionScene::CurrentLevel = 1;
      progress::set(keys::level, 1);
    }
    goToMap();
    return;
  }

  // 2. The list buttons.
  if (buttonsReady) {
    const int button = touch::pick({coatButton, capButton}, p);
    if (button == 0) openList(coatList, capList, coatItems, coatItemHomes);
    else if (button == 1) openList(capList, coatList, capItems, capItemHomes);
  }

  // 3. An item under the finger. Every touch-down starts a new measure for the tap rule.
  touchDownPoint = p;
  if (listReady && (itemAt(coatList, coatItems, p) || itemAt(capList, capItems, p)))
    audio().playEffect("sounds/sparkle.mp3");
}

void DressUpScene::onTouchesMoved(const Touches&) {}

void DressUpScene::onTouchesEnded(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  touchUpPoint = p;
  if (!listReady || touchUpPoint.distance(touchDownPoint) >= kTapSlop) return;
  if (Sprite* cap = itemAt(capList, capItems, p)) {
    listReady = false;
    audio().playEffect("sounds/sparkle.mp3");
    showCap(cap->getTag(), p);
  } else if (Sprite* coat = itemAt(coatList, coatItems, p)) {
    listReady = false;
    audio().playEffect("sounds/sparkle.mp3");
    showCoat(coat->getTag(), p);
  }
}

// A chosen coat flies onto the doctor in 0.5 s; coatset puts it on.
void DressUpScene::showCoat(int n, Vec2 p) {
  coatChosen = true;
  flyingCoat = Sprite::create("doctor dressup/coat/" + std::to_string(n) + ".png");
  addChild(flyingCoat, 0);
  coatselected = n;
  flyingCoat->setScale(0);
  flyingCoat->setPosition(p);
  chosenCoat = n;
  flyingCoat->runAction(sequence({spawn({moveTo(0.5f, frame::at(screenSize, kCoatX, kCoatY)),
                                         sequence({scaleTo(0.25f, 1.5f), scaleTo(0.25f, 1.0f)})}),
                                  callFunc([this] { coatset(); })}));
  afterChoice(n);
}

// The coat has landed: the doctor wears it and the lists open again.
void DressUpScene::coatset() {
  if (wornCoat) wornCoat->removeFromParent();
  wornCoat = Sprite::create("doctor dressup/coat/" + std::to_string(chosenCoat) + ".png");
  wornCoat->setPosition(frame::at(screenSize, kCoatX, kCoatY));
  addChild(wornCoat, 0);
  if (flyingCoat) flyingCoat->removeFromParent();
  flyingCoat = nullptr;
  listReady = true;
  frame::playBurstAt(starBurst, wornCoat->getPosition());
}

// A chosen cap flies onto the head along a curve in 0.7 s; capset puts it on.
void DressUpScene::showCap(int n, Vec2 p) {
  capChosen = true;
  flyingCap = Sprite::create("doctor dressup/caps/" + std::to_string(n) + ".png");
  addChild(flyingCap, 0, 1);
  capselected = n;
  flyingCap->setScale(0);
  flyingCap->setPosition(p);
  chosenCap = n;
  flyingCap->runAction(sequence({spawn({bezierTo(0.7f, p, frame::at(screenSize, 0.380104f, 0.894766f),
                                                 frame::at(screenSize, 0.45401f, 0.894766f)),
                                        scaleTo(0.7f, 1.0f)}),
                                 callFunc([this] { capset(); })}));
  afterChoice(n);
}

// The cap has landed: the head wears it and the lists open again.
void DressUpScene::capset() {
  doctorHead->removeChildByTag(1);
  wornCap = frame::addDoctorCap(doctorHead, chosenCap);
  wornCap->setTag(1);
  if (flyingCap) {
    frame::playBurstAt(starBurst, flyingCap->getPosition());
    flyingCap->removeFromParent();
  }
  flyingCap = nullptr;
  listReady = true;
}

// Compliment, the tick once both pieces were chosen in this visit, and the sparkles.
void DressUpScene::afterChoice(int n) {
  if (const char* voice = compliment(n)) audio().playEffect(voice);
  if (capChosen && coatChosen) tickButton->setVisible(true);
  frame::playBurst(chooseBurst);
  audio().playEffect("sounds/sparkle.mp3");
}

frame::IdleCue::Next DressUpScene::nextTouch() const {
  // Nothing before the buttons answer, nor while a piece flies or the items slide in.
  if (leaving || !buttonsReady || flyingCoat || flyingCap) return {};
  if (tickButton->isVisible()) return frame::IdleCue::waitFor(tickButton);
  const ScrollView* list = !coatChosen && coatList->isVisible() ? coatList
                           : !capChosen && capList->isVisible() ? capList
                                                                : nullptr;
  if (!list) return frame::IdleCue::waitFor(coatChosen ? capButton : coatButton);
  if (!listReady) return {};
  // The first item that stands whole in the list's window.
  const Size view = list->getViewSize();
  const Rect window = list->nodeToWorldTransform().applyRect(Rect(0, 0, view.width, view.height));
  for (const auto& item : list == coatList ? coatItems : capItems) {
    const Size size = item->getContentSize();
    const Rect box = item->nodeToWorldTransform().applyRect(Rect(0, 0, size.width, size.height));
    if (window.containsPoint(box.origin) && window.containsPoint({box.maxX(), box.maxY()}))
      return frame::IdleCue::waitFor(item);
  }
  return frame::IdleCue::waitFor(nullptr);
}

void DressUpScene::goToMap() {
  leaving = true;
  frame::leaveTo(SelectionScene::scene(), frame::fade0());
}

void DressUpScene::onKeyBack() {
  if (leaving) return;
  goToMap();
}
