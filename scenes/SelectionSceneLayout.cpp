// The map's layout: the background, each entry with its cover over it, and the three
// stars an open entry carries. The fractions are single-precision values, as the places
// have always been computed.
#include "engine/Action.h"
#include "scenes/SelectionScene.h"
#include "shared/Layout.h"

using frame::frac;
using S = SelectionScene;
using T = SelectionScene::EntryStars;

const frame::Layout<SelectionScene> SelectionScene::layout{"SelectionScene", {
    {&S::background, "selectionscene/bg.png", frac(0.5, 0.5)},
}};

// By tag: the entry, then its cover at the same place, both at z 2 and scale 0.7.
const frame::Layout<SelectionScene> SelectionScene::entries{"SelectionScene entries", {
    {nullptr, "selectionscene/0.png", frac(0.458333f, 0.167969f),
     {.z = 2, .scale = kEntryScale, .tag = 0, .into = &S::mapEntries}},
    {nullptr, "selectionscene/00.png", frac(0.458333f, 0.167969f),
     {.z = 2, .scale = kEntryScale, .into = &S::entryCovers}},
    {nullptr, "selectionscene/1.png", frac(0.208594f, 0.422331f),
     {.z = 2, .scale = kEntryScale, .tag = 1, .into = &S::mapEntries}},
    {nullptr, "selectionscene/01.png", frac(0.208594f, 0.422331f),
     {.z = 2, .scale = kEntryScale, .into = &S::entryCovers}},
    {nullptr, "selectionscene/2.png", frac(0.786198f, 0.515951f),
     {.z = 2, .scale = kEntryScale, .tag = 2, .into = &S::mapEntries}},
    {nullptr, "selectionscene/02.png", frac(0.786198f, 0.515951f),
     {.z = 2, .scale = kEntryScale, .into = &S::entryCovers}},
    {nullptr, "selectionscene/3.png", frac(0.395833f, 0.804688f),
     {.z = 2, .scale = kEntryScale, .tag = 3, .into = &S::mapEntries}},
    {nullptr, "selectionscene/03.png", frac(0.395833f, 0.804688f),
     {.z = 2, .scale = kEntryScale, .into = &S::entryCovers}},
    {nullptr, "selectionscene/4.png", frac(0.81875f, 0.818685f),
     {.z = 2, .scale = kEntryScale, .tag = 4, .into = &S::mapEntries}},
    {nullptr, "selectionscene/04.png", frac(0.81875f, 0.818685f),
     {.z = 2, .scale = kEntryScale, .into = &S::entryCovers}},
}};

// The stars inside an entry, first to third, transparent until the entry rule says otherwise.
const frame::Layout<SelectionScene::EntryStars> SelectionScene::starsNarrow{"SelectionScene stars of entries 0, 1, 4", {
    {nullptr, "selectionscene/star.png", frac(0.077344f, 0.03737f), {.opacity = 0, .into = &T::stars}},
    {nullptr, "selectionscene/star.png", frac(0.172396f, 0.027604f), {.opacity = 0, .into = &T::stars}},
    {nullptr, "selectionscene/star.png", frac(0.264844f, 0.043229f), {.opacity = 0, .into = &T::stars}},
}};
const frame::Layout<SelectionScene::EntryStars> SelectionScene::starsWide{"SelectionScene stars of entries 2, 3", {
    {nullptr, "selectionscene/star.png", frac(0.090365f, 0.039323f), {.opacity = 0, .into = &T::stars}},
    {nullptr, "selectionscene/star.png", frac(0.188021f, 0.03151f), {.opacity = 0, .into = &T::stars}},
    {nullptr, "selectionscene/star.png", frac(0.279167f, 0.042252f), {.opacity = 0, .into = &T::stars}},
}};

// Over the roof of the newest open entry (72 points above its centre at scale 0.7), the
// arrow's tip dips towards the house and back, forever; once every room is done there is
// no next house to point at.
void SelectionScene::pointAtNewestEntry() {
  using namespace engine;
  if (progress::get(keys::alldone) == 1) return;
  Sprite* entry = mapEntries[CurrentLevel].get();
  nextPointer = Sprite::create("selectionscene/pointer.png");
  nextPointer->setPosition(entry->getPosition() + Vec2(0, 72 + nextPointer->getContentSize().height / 2 + 16));
  addChild(nextPointer, 3);
  nextPointer->runAction(repeatForever(
      sequence({moveBy(0.4f, Vec2(0, -14)), moveBy(0.4f, Vec2(0, 14)), delayTime(0.3f)})));
}
