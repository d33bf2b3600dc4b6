// The map's layout: the background, each entry with its cover over it, and the three
// stars an open entry carries. The fractions are single-precision values, as the places
// have always been computed.
#include "scenes/SelectionScene.h"
#include "shared/Layout.h"

using frame::frac;
using S = SelectionScene;
using E = SelectionScene::EntryPictures;
using T = SelectionScene::StarPictures;

const frame::Layout<SelectionScene> SelectionScene::layout{"SelectionScene", {
    {&S::background, "selectionscene/bg.png", frac(0.5, 0.5)},
}};

// By tag: the entry, then its cover at the same place, both at z 2 and scale 0.7.
const frame::Layout<SelectionScene::EntryPictures> SelectionScene::entryLayouts[kEntries] = {
    {"SelectionScene entry 0 (dress-up room)", {
        {&E::entry, "selectionscene/0.png", frac(0.458333f, 0.167969f), {.z = 2, .scale = kEntryScale, .tag = 0}},
        {&E::cover, "selectionscene/00.png", frac(0.458333f, 0.167969f), {.z = 2, .scale = kEntryScale}},
    }},
    {"SelectionScene entry 1 (heart patient)", {
        {&E::entry, "selectionscene/1.png", frac(0.208594f, 0.422331f), {.z = 2, .scale = kEntryScale, .tag = 1}},
        {&E::cover, "selectionscene/01.png", frac(0.208594f, 0.422331f), {.z = 2, .scale = kEntryScale}},
    }},
    {"SelectionScene entry 2 (ear patient)", {
        {&E::entry, "selectionscene/2.png", frac(0.786198f, 0.515951f), {.z = 2, .scale = kEntryScale, .tag = 2}},
        {&E::cover, "selectionscene/02.png", frac(0.786198f, 0.515951f), {.z = 2, .scale = kEntryScale}},
    }},
    {"SelectionScene entry 3 (lung patient)", {
        {&E::entry, "selectionscene/3.png", frac(0.395833f, 0.804688f), {.z = 2, .scale = kEntryScale, .tag = 3}},
        {&E::cover, "selectionscene/03.png", frac(0.395833f, 0.804688f), {.z = 2, .scale = kEntryScale}},
    }},
    {"SelectionScene entry 4 (medication room)", {
        {&E::entry, "selectionscene/4.png", frac(0.81875f, 0.818685f), {.z = 2, .scale = kEntryScale, .tag = 4}},
        {&E::cover, "selectionscene/04.png", frac(0.81875f, 0.818685f), {.z = 2, .scale = kEntryScale}},
    }},
};

// Stars inside an entry, first to third, transparent until the entry rule says otherwise.
const frame::Layout<SelectionScene::StarPictures> SelectionScene::starsNarrow{"SelectionScene stars of entries 0, 1, 4", {
    {&T::first, "selectionscene/star.png", frac(0.077344f, 0.03737f), {.opacity = 0}},
    {&T::second, "selectionscene/star.png", frac(0.172396f, 0.027604f), {.opacity = 0}},
    {&T::third, "selectionscene/star.png", frac(0.264844f, 0.043229f), {.opacity = 0}},
}};
const frame::Layout<SelectionScene::StarPictures> SelectionScene::starsWide{"SelectionScene stars of entries 2, 3", {
    {&T::first, "selectionscene/star.png", frac(0.090365f, 0.039323f), {.opacity = 0}},
    {&T::second, "selectionscene/star.png", frac(0.188021f, 0.03151f), {.opacity = 0}},
    {&T::third, "selectionscene/star.png", frac(0.279167f, 0.042252f), {.opacity = 0}},
}};
