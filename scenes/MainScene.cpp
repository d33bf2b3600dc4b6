#include "scenes/MainScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "shared/HostBridge.h"
#include "shared/ParentalGate.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

int MainScene::thinkcount = 0;

Scene* MainScene::scene() { return frame::createScene<MainScene>("MainScene"); }

MainScene::~MainScene() = default;

bool MainScene::init() {
  if (!Layer::init()) return false;

  // 1. Music.
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic("sounds/game.mp3", true);

  // 2. Layout, the quit dialog included (hidden by scale 0).
  screenSize = Director::instance().getWinSize();
  frame::place(*this, this, screenSize, layout);

  // 3. Title entrance, then its endless rocking.
  titleText->runAction(sequence({delayTime(1.5f), easeBounceOut(moveTo(0.5f, {313.16666f, 766.5625f})),
                                 callFunc([this] { rotateText(); })}));

  // 4. Store buttons slide up.
  storeButton->runAction(sequence({delayTime(0.5f), moveTo(0.5f, {161.33353f, 146.06259f})}));
  developerButton->runAction(sequence({delayTime(0.5f), moveTo(0.5f, {295.50006f, 146.06259f})}));

  // 5. Play button: pulse forever while it slides in from the left.
  playButton->runAction(repeatForever(
      sequence({easeBounceOut(scaleTo(0.2f, 0.8f, 1.0f)), scaleTo(0.2f, 1.0f, 1.0f), delayTime(1.5f)})));
  playButton->runAction(moveTo(0.5f, {215.83319f, 312.25021f}));

  // The doctor waits in front of the hospital and breathes: a slow rise of his chest,
  // scaled from his soles.
  Sprite* doctor = frame::addSprite(this, "mainscene/doctor.png", {404, 76});
  doctor->setAnchorPoint({0.5f, 8.0f / 330.0f});
  doctor->runAction(repeatForever(sequence({scaleTo(1.3f, 1.0f, 1.025f), scaleTo(1.3f, 1.0f, 1.0f), delayTime(0.4f)})));

  // 6. Privacy-policy button.
  CreatePrivacyPolicyButton();

  // 7. Input.
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

// Ends the title's entrance: the title rocks between 10° and -10° forever; nothing follows.
void MainScene::rotateText() {
  titleText->runAction(repeatForever(sequence({rotateTo(1, 10), rotateTo(1, -10)})));
}

void MainScene::CreatePrivacyPolicyButton() {
  privacyButton = MenuItemImage::create("mainscene/qb.png", "mainscene/qb.png",
                                        [this](MenuItemImage* item) { OnPrivacyPolicyButtonClicked(item); });
  privacyButton->setPosition(at(0.92f, 0.05f));
  privacyButton->setTag(2);
  privacyMenu = Menu::createWithItem(privacyButton);
  privacyMenu->setPosition(0, 0);
  addChild(privacyMenu, 0);
}

void MainScene::OnPrivacyPolicyButtonClicked(MenuItemImage* sender) {
  if (sender && sender->getTag() == 2) openURL(WARDMEDIC_PRIVACY_URL);
}

void MainScene::openURL(const std::string& link) { gate::ParentalGate::openLink(this, link); }

void MainScene::onTouchesBegan(const Touches& touches) {
  if (gate::ParentalGate::handleTouchBegan(this, touches)) return;
  Vec2 p = frame::touchPoint(touches);
  // Each check on its own; the touch areas of the five buttons stop half-way to each other.
  const bool dialogOpen = quitDialog->getScale() >= 1.0f;
  const std::vector<bool> on =
      touch::hits({dialogOpen ? yesButton : nullptr, dialogOpen ? noButton : nullptr, playButton, developerButton,
                   storeButton}, p);
  // 1. The quit dialog answers only while fully open.
  if (dialogOpen) {
    if (on[0]) {
      Director::instance().end();
    }
    if (on[1]) {
      quitDialog->runAction(sequence({scaleTo(0.1f, 1.2f), scaleTo(0.1f, 0)}));
    }
  }
  // 2. Play.
  if (on[2]) {
    audio().playEffect("sounds/btn_click.wav");
    frame::replaceWith(SelectionScene::scene(), frame::crossFade1());
  }
  // 3. The maker's developer page.
  if (on[3]) {
    audio().playEffect("sounds/btn_click.wav");
    openURL(WARDMEDIC_DEVELOPER_URL);
  }
  // 4. This game's store page.
  if (on[4]) {
    audio().playEffect("sounds/btn_click.wav");
    openURL(WARDMEDIC_STORE_URL);
  }
}

void MainScene::onTouchesMoved(const Touches&) {}
void MainScene::onTouchesEnded(const Touches&) {}

void MainScene::onKeyBack() {
  if (gate::ParentalGate::handleBack(this)) return;
  quitDialog->runAction(sequence({scaleTo(0.1f, 1.1f), scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)}));
  frame::showAd("quit");
}
