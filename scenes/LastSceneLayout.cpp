// The celebration's layout: the party room, the guests with their blinks, the dressed
// doctor, the buttons, the banner, the flowers, the balloons and the confetti.
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/LastScene.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace {
// The doctor stands this much lower than in the rooms, among the guests.
constexpr float kDoctorDrop = 100;
}  // namespace

void LastScene::buildLayout() {
  background = frame::addSprite(this, "last scene/bg-1 - Copy.png", frame::at(screenSize, 0.5f, 0.5f));
  buildGuestsAndDoctor();
  buildButtonsAndBanner();
  flowers1 = frame::addSprite(this, "last scene/flowers.png", frame::at(screenSize, 0.352343f, -0.267969f));
  flowers2 = frame::addSprite(this, "last scene/flowers.png", frame::at(screenSize, 0.861458f, -0.266992f));
  buildBalloonsAndConfetti();
}

void LastScene::buildGuestsAndDoctor() {
  const Size& s = screenSize;
  guest2 = frame::addSprite(this, "last scene/c2.png", frame::at(s, 0.67526f, 0.476562f));
  guestEyes2 = frame::addSprite(guest2, "last scene/e2.png", frame::at(s, 0.066666f, 0.365299f));
  guestEyes2->setOpacity(0);
  frame::startBlink(guestEyes2, 3.5f);
  flowers3 = frame::addSprite(this, "last scene/flowers.png", frame::at(s, 1.065885f, 0.285742f));
  flowers3->setScale(0.5f);

  frame::DoctorFigure doctor = frame::buildDoctorFigure(this, frame::roomDoctorPlacement(s, kDoctorDrop),
                                                        DressUpStatics::coatselected, DressUpStatics::capselected);
  doctorBody = doctor.body;
  doctorHead = doctor.head;
  doctorEyesClosed = doctor.eyesClosed;
  doctorHair = doctor.hair;
  doctorShoes = doctor.shoes;
  doctorTrousers = doctor.trousers;
  doctorCoat = doctor.coat;
  doctorCap = doctor.cap;

  guest1 = frame::addSprite(this, "last scene/c1.png", frame::at(s, 0.921354f, 0.318359f));
  guest3 = frame::addSprite(this, "last scene/c3.png", frame::at(s, 0.192187f, 0.18457f));
  guestEyes3 = frame::addSprite(guest3, "last scene/e3.png", frame::at(s, 0.245052f, 0.826237f));
  guestEyes3->setOpacity(0);
  frame::startBlink(guestEyes3, 4.0f, 0.1f);
  guestEyes1 = frame::addSprite(guest1, "last scene/e1.png", frame::at(s, 0.208594f, 0.533268f));
  guestEyes1->setOpacity(0);
  frame::startBlink(guestEyes1, 3.0f);
}

void LastScene::buildButtonsAndBanner() {
  const Size& s = screenSize;
  replayButton = frame::addSprite(this, "mainscene/reply-btn.png", frame::at(s, 0.920052f, 0.750195f));
  replayButton->setScale(1.3f);
  replayButton->runAction(repeatForever(
      sequence({scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1.3f), scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1.3f), delayTime(1)})));
  developerPageButton = frame::addSprite(this, "mainscene/3.png", frame::at(s, 0.082812f, 0.781836f));
  storePageButton = frame::addSprite(this, "mainscene/2.png", frame::at(s, 0.082812f, 0.666992f));

  bannerOutline = frame::addSprite(this, "last scene/Thanks-Doctor 1.png", frame::at(s, 0.555469f, 0.84375f));
  bannerOutline->setOpacity(0);
  bannerOutline->runAction(fadeIn(1.5f));
  // The filling is written in from left to right.
  bannerFilling = ProgressTimer::create(Sprite::create("last scene/Thanks-Doctor 2.png"));
  bannerFilling->setPosition(frame::at(s, 0.555469f, 0.84375f));
  bannerFilling->setMidpoint({0, 0});
  bannerFilling->setBarChangeRate({1, 0});
  addChild(bannerFilling, 10);
  bannerFilling->runAction(sequence({delayTime(1), progressTo(2, 100)}));
}

// Balloons wait below the screen and confetti above it, each at its party place moved
// by one window height.
void LastScene::buildBalloonsAndConfetti() {
  const float h = screenSize.height;
  const Vec2 balloonPlaces[6] = {{33, 648.0001f}, {171, 483.0001f}, {225, 633},
                                 {405, 406.0002f}, {464, 607.0001f}, {574, 442}};
  for (int n = 1; n <= 6; ++n) {
    Sprite* balloon = frame::addSprite(this, ("last scene/baloon/" + std::to_string(n) + ".png").c_str(),
                                       balloonPlaces[n - 1] - Vec2(0, h), 1);
    const float swing = 0.6f + 0.1f * n;
    balloon->runAction(repeatForever(sequence({rotateBy(swing, 5), rotateBy(swing, -5)})));
    balloons.emplace_back(balloon);
  }
  const Vec2 confettiPlaces[4] = {{54, 864.0001f}, {338, 766.0001f}, {321, 792.9999f}, {429, 942}};
  for (auto* wave : {&confettiWave1, &confettiWave2, &confettiWave3}) {
    for (int n = 1; n <= 4; ++n) {
      Sprite* piece = frame::addSprite(this, ("last scene/baloon/particles/" + std::to_string(n) + ".png").c_str(),
                                       confettiPlaces[n - 1] + Vec2(0, h), 1);
      wave->emplace_back(piece);
    }
  }
}

// Each bunch of flowers swings in on a curve of 1 s from where it waits.
void LastScene::swingInFlowers() {
  const Size& s = screenSize;
  struct Swing {
    Sprite* flowers;
    float delay;
    Vec2 control, end;
  };
  const Swing swings[3] = {
      {flowers1, 0.5f, frame::at(s, 0.538541f, 0.208594f), frame::at(s, 0.819791f, 0.024023f)},
      {flowers2, 1.0f, frame::at(s, 0.520312f, 0.296484f), frame::at(s, 0.207812f, 0.006445f)},
      {flowers3, 1.5f, frame::at(s, 0.798958f, 0.494727f), frame::at(s, 0.722135f, 0.394141f)},
  };
  for (const Swing& w : swings)
    w.flowers->runAction(
        sequence({delayTime(w.delay), bezierTo(1, w.flowers->getPosition(), w.control, w.end)}));
}
