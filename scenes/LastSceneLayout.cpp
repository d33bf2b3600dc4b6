// The celebration's layout: the party room, the guests with their blinks, the dressed
// doctor, the buttons, the banner, the flowers, the balloons and the confetti. Pictures
// at the same z draw in the order they are added, so the doctor's parts come between the
// two tables: behind guests 1 and 3, in front of guest 2 and flowers 3. The fractions
// are single-precision values, as the places have always been computed.
#include <utility>

#include "engine/Action.h"
#include "scenes/LastScene.h"
#include "shared/DoctorFigure.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using S = LastScene;
using C = LastScene::ConfettiWave;

namespace {
// The doctor stands this much lower than in the rooms, among the guests.
constexpr float kDoctorDrop = 100;
}  // namespace

const frame::Layout<LastScene> LastScene::behindDoctor{"LastScene behind the doctor", {
    {&S::background, "last scene/bg-1 - Copy.png", frac(0.5, 0.5)},
    {&S::guest2, "last scene/c2.png", frac(0.67526f, 0.476562f)},
    {&S::guestEyes2, "last scene/e2.png", frac(0.066666f, 0.365299f), {.parent = &S::guest2, .opacity = 0}},
    {&S::flowers3, "last scene/flowers.png", frac(1.065885f, 0.285742f), {.scale = 0.5f}},
}};

const frame::Layout<LastScene> LastScene::inFrontOfDoctor{"LastScene in front of the doctor", {
    {&S::guest1, "last scene/c1.png", frac(0.921354f, 0.318359f)},
    {&S::guest3, "last scene/c3.png", frac(0.192187f, 0.18457f)},
    {&S::guestEyes3, "last scene/e3.png", frac(0.245052f, 0.826237f), {.parent = &S::guest3, .opacity = 0}},
    {&S::guestEyes1, "last scene/e1.png", frac(0.208594f, 0.533268f), {.parent = &S::guest1, .opacity = 0}},
    {&S::replayButton, "mainscene/reply-btn.png", frac(0.920052f, 0.750195f), {.scale = 1.3f}},
    {&S::developerPageButton, "mainscene/3.png", frac(0.082812f, 0.781836f)},
    {&S::storePageButton, "mainscene/2.png", frac(0.082812f, 0.666992f)},
    {&S::bannerOutline, "last scene/Thanks-Doctor 1.png", frac(0.555469f, 0.84375f), {.opacity = 0}},
    {&S::flowers1, "last scene/flowers.png", frac(0.352343f, -0.267969f)},
    {&S::flowers2, "last scene/flowers.png", frac(0.861458f, -0.266992f)},
    // Balloons wait below the screen (and confetti above it): each at its party place
    // moved by one window height.
    {nullptr, "last scene/baloon/1.png", frac(0, -1), {.z = 1, .offset = {33, 648.0001f}, .into = &S::balloons}},
    {nullptr, "last scene/baloon/2.png", frac(0, -1), {.z = 1, .offset = {171, 483.0001f}, .into = &S::balloons}},
    {nullptr, "last scene/baloon/3.png", frac(0, -1), {.z = 1, .offset = {225, 633}, .into = &S::balloons}},
    {nullptr, "last scene/baloon/4.png", frac(0, -1), {.z = 1, .offset = {405, 406.0002f}, .into = &S::balloons}},
    {nullptr, "last scene/baloon/5.png", frac(0, -1), {.z = 1, .offset = {464, 607.0001f}, .into = &S::balloons}},
    {nullptr, "last scene/baloon/6.png", frac(0, -1), {.z = 1, .offset = {574, 442}, .into = &S::balloons}},
}};

// One wave of confetti; the scene has three of them.
const frame::Layout<LastScene::ConfettiWave> LastScene::confetti{"LastScene confetti wave", {
    {nullptr, "last scene/baloon/particles/1.png", frac(0, 1), {.z = 1, .offset = {54, 864.0001f}, .into = &C::pieces}},
    {nullptr, "last scene/baloon/particles/2.png", frac(0, 1), {.z = 1, .offset = {338, 766.0001f}, .into = &C::pieces}},
    {nullptr, "last scene/baloon/particles/3.png", frac(0, 1), {.z = 1, .offset = {321, 792.9999f}, .into = &C::pieces}},
    {nullptr, "last scene/baloon/particles/4.png", frac(0, 1), {.z = 1, .offset = {429, 942}, .into = &C::pieces}},
}};

void LastScene::buildLayout() {
  frame::place(*this, this, screenSize, behindDoctor);
  frame::buildDressedDoctor(this, screenSize, kDoctorDrop)
      .keepIn(*this, {.body = &S::doctorBody, .head = &S::doctorHead, .eyesClosed = &S::doctorEyesClosed,
                      .hair = &S::doctorHair, .cap = &S::doctorCap, .shoes = &S::doctorShoes,
                      .trousers = &S::doctorTrousers, .coat = &S::doctorCoat});
  frame::place(*this, this, screenSize, inFrontOfDoctor);
  for (auto* wave : {&confettiWave1, &confettiWave2, &confettiWave3}) {
    ConfettiWave built;
    frame::place(built, this, screenSize, confetti);
    *wave = std::move(built.pieces);
  }
  // The banner's filling, the only picture at z 10, shown through a bar that fills from
  // left to right.
  bannerFilling = ProgressTimer::create(Sprite::create("last scene/Thanks-Doctor 2.png"));
  bannerFilling->setPosition(at(0.555469f, 0.84375f));
  bannerFilling->setMidpoint({0, 0});
  bannerFilling->setBarChangeRate({1, 0});
  addChild(bannerFilling, 10);

  // What moves from the start: the guests blink, the replay button pulses, the banner
  // writes itself in.
  frame::startBlink(guestEyes2, 3.5f);
  frame::startBlink(guestEyes3, 4.0f, 0.1f);
  frame::startBlink(guestEyes1, 3.0f);
  replayButton->runAction(repeatForever(
      sequence({scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1.3f), scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1.3f), delayTime(1)})));
  bannerOutline->runAction(fadeIn(1.5f));
  bannerFilling->runAction(sequence({delayTime(1), progressTo(2, 100)}));
  // Balloon n swings 5 degrees each way, (0.6 + 0.1 n) s a swing.
  for (int n = 1; n <= static_cast<int>(balloons.size()); ++n) {
    const float swing = 0.6f + 0.1f * n;
    balloons[n - 1]->runAction(repeatForever(sequence({rotateBy(swing, 5), rotateBy(swing, -5)})));
  }
}

// Each bunch of flowers swings in on a curve of 1 s from where it waits.
void LastScene::swingInFlowers() {
  struct Swing {
    Sprite* flowers;
    float delay;
    Vec2 control, end;
  };
  const Swing swings[3] = {
      {flowers1, 0.5f, at(0.538541f, 0.208594f), at(0.819791f, 0.024023f)},
      {flowers2, 1.0f, at(0.520312f, 0.296484f), at(0.207812f, 0.006445f)},
      {flowers3, 1.5f, at(0.798958f, 0.494727f), at(0.722135f, 0.394141f)},
  };
  for (const Swing& w : swings)
    w.flowers->runAction(
        sequence({delayTime(w.delay), bezierTo(1, w.flowers->getPosition(), w.control, w.end)}));
}
