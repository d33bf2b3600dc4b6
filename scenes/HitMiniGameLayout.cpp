// The germ game's set-up: the board background, the nine holes, the bat and its intro.
#include "scenes/HitMiniGame.h"
#include "shared/Layout.h"

using namespace engine;
using frame::frac;
using S = HitMiniGame;

// The background's centre is set by its own size (its lower-left corner at the origin).
const frame::Layout<HitMiniGame> HitMiniGame::layout{"HitMiniGame", {
    {&S::background, "HitMiniGame/bg.png", frac(0, 0), {.scale = 1.1f}},
}};

// Each hole in hole order (a 3 x 3 grid): its back (tag 1 while busy), then its front
// rim, which hides the items as they sink; the first one's z 3 still lies over them.
const frame::Layout<HitMiniGame> HitMiniGame::boardLayout{"HitMiniGame board", {
    {nullptr, "HitMiniGame/back.png", frac(0.18f, 0.54f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.18f, 0.54f), {.z = 3, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.5f, 0.54f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.5f, 0.54f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.8f, 0.54f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.8f, 0.54f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.18f, 0.35f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.18f, 0.35f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.5f, 0.35f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.5f, 0.35f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.8f, 0.35f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.8f, 0.35f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.18f, 0.16f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.18f, 0.16f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.5f, 0.16f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.5f, 0.16f), {.z = 10, .into = &S::holeFronts}},
    {nullptr, "HitMiniGame/back.png", frac(0.8f, 0.16f), {.z = 1, .tag = 0, .into = &S::holes}},
    {nullptr, "HitMiniGame/1.png", frac(0.8f, 0.16f), {.z = 10, .into = &S::holeFronts}},
}};

const frame::Layout<HitMiniGame> HitMiniGame::batLayout{"HitMiniGame bat", {
    {&S::bat, "HitMiniGame/bat.png", frac(0, 0), {.z = 10, .opacity = 0}},
}};

const frame::Layout<MiniGameFrame> HitMiniGame::introLayout{"HitMiniGame intro", {
    {&MiniGameFrame::introPicture, "HitMiniGame/begin.png", frac(0.5f, 0.5f), {.z = 11}},
    MiniGameFrame::playButtonRow(),
}};

void HitMiniGame::addBoard() {
  holePoints.clear();
  items.clear();
  holes.clear();
  holeFronts.clear();
  frame::place(*this, this, screenSize, boardLayout);
  for (Sprite* hole : holes) holePoints.push_back(hole->getPosition());
}
