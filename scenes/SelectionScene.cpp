#include "scenes/SelectionScene.h"

#include <algorithm>
#include <utility>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/AnimationScene.h"
#include "scenes/Cases.h"
#include "scenes/DressUpScene.h"
#include "scenes/MainScene.h"
#include "scenes/MedicationScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {

constexpr float kPulseScaleX = 0.6f;

// How an entry looks: open (cover hidden, stars created), star opacity, stars fade in.
struct EntryLook {
  bool open;
  int starOpacity;
  bool fadeIn;
};

EntryLook entryLook(int tag, int level, int alldone) {
  switch (tag) {
    case 0: return {true, level > 1 ? 255 : 0, level == 1};
    case 1: return {level > 0 && SelectionStatics::minigame1 == 1, level > 2 ? 255 : 0, level == 2};
    case 2: return {level > 1 && SelectionStatics::minigame2 == 1, level > 3 ? 255 : 0, level == 3};
    case 3: return {level > 2 && SelectionStatics::minigame3 == 1, alldone == 1 ? 255 : 0, alldone != 1 && level == 4};
    case 4: return {level > 3, alldone == 1 ? 255 : 0, alldone == 1};
    default: return {false, 0, false};
  }
}

}  // namespace

Scene* SelectionScene::scene() { return frame::createScene<SelectionScene>("SelectionScene"); }

SelectionScene::~SelectionScene() = default;

bool SelectionScene::init() {
  if (!Layer::init()) return false;

  // 1. Every second visit asks for an interstitial.
  if (adFlag) {
    runAction(sequence({delayTime(0.5f), callFunc([this] { showAd(); })}));
    adFlag = false;
  } else {
    adFlag = true;
  }

  // 2. Music.
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic("sounds/game.mp3", true);

  // 3. Arrays and background.
  mapEntries.reserve(kEntries);
  entryCovers.reserve(kEntries);
  entryStars.assign(kEntries, {});
  screenSize = Director::instance().getWinSize();
  frame::place(*this, this, screenSize, layout);

  // 4. Stored progress. The level is kept to the entries that exist, so a damaged
  // value neither locks the dress-up room nor points past the last entry.
  storedLevel = progress::get(keys::level);
  minigame1 = progress::get(keys::minigame1);
  minigame2 = progress::get(keys::minigame2);
  minigame3 = progress::get(keys::minigame3);
  CurrentLevel = std::clamp(storedLevel, 0, kEntries - 1);

  // 5. Entries and covers, each entry as its rule says.
  frame::place(*this, this, screenSize, entries);
  for (int tag = 0; tag < kEntries; ++tag) applyEntryRule(tag, tag >= 3 ? progress::get(keys::alldone) : 0);

  // 6. The newest open entry and its cover pulse: squeezed sideways, then back.
  for (Sprite* s : {mapEntries[CurrentLevel].get(), entryCovers[CurrentLevel].get()}) {
    s->runAction(repeatForever(sequence({easeBounceOut(scaleTo(0.2f, kPulseScaleX, kEntryScale)),
                                         scaleTo(0.2f, kEntryScale, kEntryScale), delayTime(0.5f)})));
  }
  pointAtNewestEntry();
  idleCue = frame::IdleCue::attach(this, [this]() -> frame::IdleCue::Next {
    if (leaving || chosenTag != -1) return {};  // zooming into the chosen entry
    if (progress::get(keys::alldone) == 1) return {};  // every room done: free play
    return frame::IdleCue::waitFor(mapEntries[CurrentLevel]);
  });

  // 7. Input and the completion burst.
  chosenTag = -1;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  taskCompletionParticle();
  return true;
}

// An open entry hides its cover and carries its stars; a closed one keeps its cover.
void SelectionScene::applyEntryRule(int tag, int alldone) {
  EntryLook look = entryLook(tag, CurrentLevel, alldone);
  if (look.open) {
    entryCovers[tag]->setVisible(false);
    addStars(tag, look.starOpacity, look.fadeIn);
  }
}

// Star k of a fading entry appears 0.5 k s after the map is built.
void SelectionScene::addStars(int tag, int opacity, bool fade) {
  EntryStars built;
  frame::place(built, mapEntries[tag].get(), screenSize, (tag == 2 || tag == 3) ? starsWide : starsNarrow);
  entryStars[tag] = std::move(built.stars);
  for (size_t k = 0; k < entryStars[tag].size(); ++k) {
    Sprite* star = entryStars[tag][k];
    star->setOpacity(opacity);
    if (fade) star->runAction(sequence({delayTime(0.5f * k), fadeIn(0.5f)}));
  }
}

void SelectionScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

// Every second visit, 0.5 s after set-up: the "main" interstitial; the map stays.
void SelectionScene::showAd() { frame::showAd("main"); }

Sprite* SelectionScene::openEntryAt(Vec2 p) const {
  std::vector<const Node*> shown;
  for (const auto& entry : mapEntries) shown.push_back(entry->isVisible() ? entry.get() : nullptr);
  const std::vector<bool> on = touch::hits(shown, p);
  for (size_t i = 0; i < mapEntries.size(); ++i)
    if (on[i] && mapEntries[i]->getTag() <= CurrentLevel) return mapEntries[i];
  return nullptr;
}

void SelectionScene::onTouchesBegan(const Touches& touches) {
  // Once an entry is chosen the map is zooming into it and answers nothing more;
  // nor does it once Back has asked for the title.
  if (leaving || chosenTag != -1) return;
  idleCue->touched();
  if (openEntryAt(frame::touchPoint(touches))) audio().playEffect("sfx/click.mp3");
}

void SelectionScene::onTouchesMoved(const Touches&) {}

void SelectionScene::onTouchesEnded(const Touches& touches) {
  if (leaving || chosenTag != -1) return;
  Sprite* entry = openEntryAt(frame::touchPoint(touches));
  if (!entry) return;
  chosenTag = entry->getTag();
  // Scaling the layer about the entry keeps the entry in place while it grows.
  Vec2 p = entry->getPosition();
  setAnchorPoint({p.x / screenSize.width, p.y / screenSize.height});
  runAction(sequence({scaleTo(2.0f, 1.5f), callFunc([this] { LoadLevel(); })}));
}

// Ends the zoom: opens the chosen entry's scene (the dress-up room, a case, or the medication room).
void SelectionScene::LoadLevel() {
  if (leaving || chosenTag < 0 || chosenTag >= kEntries) return;
  leaving = true;
  // Set first: the case scenes read it while they are built.
  selectedPart = chosenTag + 1;
  Scene* next = nullptr;
  if (const cases::Case* patient = cases::patient(selectedPart))
    next = *patient->gate == 1 ? AnimationScene::scene() : patient->miniGame();
  else
    next = chosenTag == 0 ? DressUpScene::scene() : MedicationScene::scene();
  frame::replaceWith(next, frame::fade0());
}

// Back wins over a zoom that would end in the same frame: the entry is not opened.
void SelectionScene::onKeyBack() {
  if (leaving) return;
  leaving = true;
  stopAllActions();
  frame::leaveTo(MainScene::scene(), frame::fade0());
}
