#include "scenes/LastScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "scenes/SelectionScene.h"
#include "shared/HostBridge.h"
#include "shared/ParentalGate.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

Scene* LastScene::scene() { return frame::createScene<LastScene>("LastScene"); }

LastScene::~LastScene() = default;

bool LastScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  balloons.reserve(6);
  buildLayout();

  runAction(sequence({delayTime(3.5f), callFunc([this] { BalloonsFly(); })}));
  // One burst at entry, then one every 5 s.
  taskCompletionParticle();
  frame::playBurst(completionBurst);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  runAction(repeatForever(sequence({delayTime(5), callFunc([this] { showparticle(); })})));
  swingInFlowers();
  return true;
}

void LastScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this, 2.75f); }

// 3.5 s after entry: the balloons rise through the screen in 5 s and open the confetti (ParticlesFly).
void LastScene::BalloonsFly() {
  for (auto& balloon : balloons) balloon->runAction(moveBy(5, {0, 2 * screenSize.height}));
  audio().playEffect("sounds/sparkle.wav");
  ParticlesFly();
}

// Three waves of confetti fall through the screen, 1 s apart; the last step of the party.
void LastScene::ParticlesFly() {
  const Vec2 fall(0, -2.3f * screenSize.height);
  float delay = 0;
  for (auto* wave : {&confettiWave1, &confettiWave2, &confettiWave3}) {
    for (auto& piece : *wave) piece->runAction(sequence({delayTime(delay), moveBy(4, fall)}));
    delay += 1;
  }
  audio().playEffect("sounds/sparkle.wav");
}

// Every 5 s: the burst again with its sparkle; the next one follows 5 s later.
void LastScene::showparticle() {
  frame::playBurst(completionBurst);
  audio().playEffect("sounds/sparkle.wav");
}

void LastScene::openURL(const std::string& link) { gate::ParentalGate::openLink(this, link); }

// The buttons are tested in this order and the first hit is the only one: the two
// store buttons' boxes overlap a little, and one tap opens one link.
void LastScene::onTouchesBegan(const Touches& touches) {
  if (leaving || touches.empty()) return;
  if (gate::ParentalGate::handleTouchBegan(this, touches)) return;
  Vec2 p = frame::touchPoint(touches);
  const int button = touch::pick({replayButton, developerPageButton, storePageButton}, p);
  if (button == 0) {
    goToMap();
    return;
  }
  if (button == 1) {
    audio().playEffect("sounds/btn_click.wav");
    openURL(WARDMEDIC_DEVELOPER_URL);
    return;
  }
  if (button == 2) {
    audio().playEffect("sounds/btn_click.wav");
    openURL(WARDMEDIC_STORE_URL);
  }
}

void LastScene::onTouchesMoved(const Touches&) {}
void LastScene::onTouchesEnded(const Touches&) {}

void LastScene::goToMap() {
  leaving = true;
  frame::leaveTo(SelectionScene::scene(), frame::fade0());
}

void LastScene::onKeyBack() {
  if (gate::ParentalGate::handleBack(this)) return;
  if (!leaving) goToMap();
}
