// The frame's set-up pieces: the frame's nodes.
#include "shared/MiniGameFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace {

const char* const kFont = "HitMiniGame/font.fnt";


Label* addLabel(Node* parent, const std::string& text, Vec2 anchor, Vec2 at, int z, float scale) {
  Label* l = Label::createWithBMFont(kFont, text);
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  l->setScale(scale);
  parent->addChild(l, z);
  return l;
}

}  // namespace

// ---- Set-up pieces.

void MiniGameFrame::beginFrame(Layer* layer, const MiniGameRules& gameRules) {
  host = layer;
  rules = &gameRules;
  frameSize = Director::instance().getWinSize();
  gameScore = 0;
  timeLeft = gameRules.seconds;
  playing = pausePanelOpen = resultsShown = gameEnded = leaving = false;
}

void MiniGameFrame::preloadSounds() {
  for (const char* file : rules->preload)
    if (file) audio().preloadEffect(file);
}

void MiniGameFrame::addClouds() {
  const Size& s = frameSize;
  cloudA = frame::addSprite(host, "HitMiniGame/clouds.png", frame::at(s, 0.2875f, 0.955625f));
  cloudB = frame::addSprite(host, "HitMiniGame/clouds.png", frame::at(s, 0.74375f, 0.950833f));
  cloudB->setScale(0.6f);
  for (Sprite* c : {cloudA, cloudB}) {
    Vec2 p = c->getPosition();
    c->runAction(repeatForever(sequence({moveTo(1, {p.x, p.y + 10}), moveTo(1, {p.x, 0.945625f * s.height})})));
  }
}

void MiniGameFrame::addLabels() {
  const Size& s = frameSize;
  timerLabel = addLabel(host, std::to_string(rules->seconds), {0, 0.5f},
                        {0.159375f * s.width, 0.909792f * s.height - 90}, 11, 1.2f);
  timerLabel->setColor(255, 255, 255);
  scoreLabel = addLabel(host, "0", {0, 0.5f}, {0.525f * s.width, 0.911875f * s.height - 90}, 11, 1.2f);
}

void MiniGameFrame::addScoreBar() {
  const Size& s = frameSize;
  scoreBar = frame::addSprite(host, "HitMiniGame/timer,-score-bg.png", frame::at(s, 0.5f, 0.819791f), 10);
  scoreTitle = frame::addSprite(host, "HitMiniGame/SCORE.png", {0.376563f * s.width, 0.83125f * s.height - 10}, 10);
  pauseButton = frame::addSprite(host, "HitMiniGame/pause.png", {0.915625f * s.width, 0.892708f * s.height - 70}, 10);
  pauseButton->setVisible(false);
  clockPicture = frame::addSprite(host, "HitMiniGame/big-timer.png", frame::at(s, 0.059375f, 0.820833f), 10);
}

void MiniGameFrame::addIntro() {
  introPicture = frame::addSprite(host, rules->introPicture, frame::at(frameSize, 0.5f, 0.5f), 11);
  playButton = frame::addSprite(host, "HitMiniGame/play.png", frame::at(frameSize, 0.903125f, 0.828125f), 11);
}

void MiniGameFrame::addCountdown() {
  Vec2 at = frame::at(frameSize, 0.5f, 0.547917f);
  countdownOne = frame::addSprite(host, "HitMiniGame/1 2.png", at, 20);
  countdownTwo = frame::addSprite(host, "HitMiniGame/2.png", at, 20);
  countdownThree = frame::addSprite(host, "HitMiniGame/4.png", at, 20);
  countdownGo = frame::addSprite(host, "HitMiniGame/go.png", at, 20);
  for (Sprite* b : {countdownOne, countdownTwo, countdownThree, countdownGo}) b->setOpacity(0);
}

void MiniGameFrame::addPausePanel() {
  const Size& s = frameSize;
  pausePanel = frame::addSprite(host, "HitMiniGame/1 3.png", frame::at(s, 0.5f, 0.454167f), 12);
  pausePanel->setScale(0);
  panelMapButton = frame::addSprite(pausePanel, "HitMiniGame/2 4.png", frame::at(s, kLeftX, kButtonsY));
  panelRestartButton = frame::addSprite(pausePanel, "HitMiniGame/3.png", frame::at(s, kRightX, kButtonsY));
}

void MiniGameFrame::addResultsPanel() {
  const Size& s = frameSize;
  resultsPanel = frame::addSprite(host, "HitMiniGame/hihg-score-popup.png", {0.5f * s.width, 0.454167f * s.height - 50}, 12);
  resultsPanel->setScale(0);
  bool retried = *rules->retryStatic == 1;
  retryButton = frame::addSprite(resultsPanel, "HitMiniGame/3.png", frame::at(s, retried ? kLeftX : kCentreX, kButtonsY));
  skipButton = frame::addSprite(resultsPanel, "HitMiniGame/2 2.png", frame::at(s, kRightX, kButtonsY));
  skipButton->setVisible(retried);
  nextButton = frame::addSprite(resultsPanel, "HitMiniGame/next.png", frame::at(s, kCentreX, kButtonsY));
  nextButton->setVisible(false);
  countLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.257708f), 11, 1.5f);
  bestLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.20125f), 11, 1.5f);
  bestLabel->setTag(1);
  bestLabel->setOpacity(0);
}

void MiniGameFrame::addCoinTexture() {
  coinTexture = frame::addSprite(host, "HitMiniGame/coinForParticle.png", frame::at(frameSize, 1.446875f, 0.007292f));
}

void MiniGameFrame::addGameOver() {
  gameOverPicture = frame::addSprite(host, "HitMiniGame/game-over.png",
                              {0.50625f * frameSize.width, 0.753125f * frameSize.height - 50}, 12);
  gameOverPicture->setVisible(false);
}

void MiniGameFrame::createStarParticle() { starBurst = frame::miniGameStarParticle(host); }

void MiniGameFrame::showParticle3() {
  coinShower = ParticleSystem::create("HitMiniGame/showerglow.plist");
  coinShower->setPosition(0.5f * frameSize.width + 200, 1.2f * frameSize.height);
  host->addChild(coinShower, 100);
  coinShower->setScale(1.2f);
  if (coinTexture) coinShower->setTexture(coinTexture->getTexture());
  coinShower->setStartSize(10);
  coinShower->setEndSize(20);
  coinShower->setEmissionRate(50);
  // The coins keep the life of the definition file: born above the top edge, they need
  // it to fall onto the panel (a life of hundredths of a second would show nothing).
  coinShower->setDuration(3);
  coinShower->setBlendAdditive(false);
  coinShower->setStartColor({1, 1, 1, 1});
  coinShower->setEndColor({1, 1, 1, 1});
  coinShower->stopSystem();
}
