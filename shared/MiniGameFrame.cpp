#include "shared/MiniGameFrame.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scenes/AnimationScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "scenes/SelectionScene.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace minigame {

const MiniGameRules findSpecial = {
    "FindSpecial", 45, "FindDifference/game-message.png", keys::scoreforFindDifference, 30,
    /*addsCoins*/ false, "sounds/digital timer.wav", /*loopingClink*/ false,
    /*stopsEffectsAtEnd*/ true, /*stopsLayerActionsAtEnd*/ true, kRepeatForever,
    &FindSpecialStatics::retryfind, &SelectionStatics::minigame1, keys::minigame1,
    {"sounds/digital timer.wav", "sounds/btn_clicksound.wav"}, &FindSpecial::scene};

const MiniGameRules hitMiniGame = {
    "HitMiniGame", 60, "HitMiniGame/begin.png", keys::score, 300,
    /*addsCoins*/ true, nullptr, /*loopingClink*/ false,
    /*stopsEffectsAtEnd*/ false, /*stopsLayerActionsAtEnd*/ false, kRepeatForever,
    &HitMiniGameStatics::retryhit, &SelectionStatics::minigame2, keys::minigame2,
    {nullptr, nullptr}, &HitMiniGame::scene};

const MiniGameRules jumpingGame = {
    "JumpingGame", 60, "HitMiniGame/2 3.png", keys::scoreForJump, 30,
    /*addsCoins*/ true, "sounds/digital timer.wav", /*loopingClink*/ true,
    /*stopsEffectsAtEnd*/ true, /*stopsLayerActionsAtEnd*/ false, 60,
    &JumpingGameStatics::retryjump, &SelectionStatics::minigame3, keys::minigame3,
    {nullptr, nullptr}, &JumpingGame::scene};

}  // namespace minigame

namespace {

const char* const kFont = "HitMiniGame/font.fnt";
const char* const kClick = "sounds/btn_clicksound.wav";

// The looping count-up clink; stopped by any exit so it cannot outlive its scene.
unsigned coinClinkLoop = 0;

// Result-panel button places, in the panel: left, centre, right.
constexpr float kLeftX = 0.226562f, kCentreX = 0.412188f, kRightX = 0.592188f, kButtonsY = 0.109583f;

Sprite* addSprite(Node* parent, const char* file, Vec2 at, int z = 0) {
  Sprite* s = Sprite::create(file);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

Label* addLabel(Node* parent, const std::string& text, Vec2 anchor, Vec2 at, int z, float scale) {
  Label* l = Label::createWithBMFont(kFont, text);
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  l->setScale(scale);
  parent->addChild(l, z);
  return l;
}

// Scale 1.1 → 0.9 → 1, 0.1 s each, then `done`.
ActionPtr popIn(std::function<void()> done) {
  return sequence({scaleTo(0.1f, 1.1f), scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f), callFunc(std::move(done))});
}

}  // namespace

// ---- Set-up pieces.

void MiniGameFrame::beginFrame(Layer* layer, const MiniGameRules& gameRules) {
  host = layer;
  rules = &gameRules;
  frameSize = Director::instance().getWinSize();
  gameScore = 0;
  timeLeft = gameRules.seconds;
  playing = pausePanelOpen = resultsShown = gameEnded = false;
}

void MiniGameFrame::preloadSounds() {
  for (const char* file : rules->preload)
    if (file) audio().preloadEffect(file);
}

void MiniGameFrame::addClouds() {
  const Size& s = frameSize;
  cloudA = addSprite(host, "HitMiniGame/clouds.png", frame::at(s, 0.2875f, 0.955625f));
  cloudB = addSprite(host, "HitMiniGame/clouds.png", frame::at(s, 0.74375f, 0.950833f));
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
  scoreBar = addSprite(host, "HitMiniGame/timer,-score-bg.png", frame::at(s, 0.5f, 0.819791f), 10);
  scoreTitle = addSprite(host, "HitMiniGame/SCORE.png", {0.376563f * s.width, 0.83125f * s.height - 10}, 10);
  pauseButton = addSprite(host, "HitMiniGame/pause.png", {0.915625f * s.width, 0.892708f * s.height - 70}, 10);
  pauseButton->setVisible(false);
  clockPicture = addSprite(host, "HitMiniGame/big-timer.png", frame::at(s, 0.059375f, 0.820833f), 10);
}

void MiniGameFrame::addIntro() {
  introPicture = addSprite(host, rules->introPicture, frame::at(frameSize, 0.5f, 0.5f), 11);
  playButton = addSprite(host, "HitMiniGame/play.png", frame::at(frameSize, 0.903125f, 0.828125f), 11);
}

void MiniGameFrame::addCountdown() {
  Vec2 at = frame::at(frameSize, 0.5f, 0.547917f);
  countdownOne = addSprite(host, "HitMiniGame/1 2.png", at, 20);
  countdownTwo = addSprite(host, "HitMiniGame/2.png", at, 20);
  countdownThree = addSprite(host, "HitMiniGame/4.png", at, 20);
  countdownGo = addSprite(host, "HitMiniGame/go.png", at, 20);
  for (Sprite* b : {countdownOne, countdownTwo, countdownThree, countdownGo}) b->setOpacity(0);
}

void MiniGameFrame::addPausePanel() {
  const Size& s = frameSize;
  pausePanel = addSprite(host, "HitMiniGame/1 3.png", frame::at(s, 0.5f, 0.454167f), 12);
  pausePanel->setScale(0);
  panelMapButton = addSprite(pausePanel, "HitMiniGame/2 4.png", frame::at(s, kLeftX, kButtonsY));
  panelRestartButton = addSprite(pausePanel, "HitMiniGame/3.png", frame::at(s, kRightX, kButtonsY));
}

void MiniGameFrame::addResultsPanel() {
  const Size& s = frameSize;
  resultsPanel = addSprite(host, "HitMiniGame/hihg-score-popup.png", {0.5f * s.width, 0.454167f * s.height - 50}, 12);
  resultsPanel->setScale(0);
  bool retried = *rules->retryStatic == 1;
  retryButton = addSprite(resultsPanel, "HitMiniGame/3.png", frame::at(s, retried ? kLeftX : kCentreX, kButtonsY));
  skipButton = addSprite(resultsPanel, "HitMiniGame/2 2.png", frame::at(s, kRightX, kButtonsY));
  skipButton->setVisible(retried);
  nextButton = addSprite(resultsPanel, "HitMiniGame/next.png", frame::at(s, kCentreX, kButtonsY));
  nextButton->setVisible(false);
  countLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.257708f), 11, 1.5f);
  bestLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.20125f), 11, 1.5f);
  bestLabel->setTag(1);
  bestLabel->setOpacity(0);
}

void MiniGameFrame::addCoinTexture() {
  coinTexture = addSprite(host, "HitMiniGame/coinForParticle.png", frame::at(frameSize, 1.446875f, 0.007292f));
}

void MiniGameFrame::addGameOver() {
  gameOverPicture = addSprite(host, "HitMiniGame/game-over.png",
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

// ---- Input.

void MiniGameFrame::frameTouchBegan(Vec2 p) {
  // Each check that matches acts; later checks still run.
  if (playButton && playButton->isVisible() && frame::hit(playButton, p)) {
    playButton->setVisible(false);
    introPicture->setVisible(false);
    host->runAction(sequence({callFunc([this] { one(); }), delayTime(0.8f), callFunc([this] { two(); }),
                              delayTime(0.8f), callFunc([this] { three(); }), delayTime(0.8f),
                              callFunc([this] { go(); })}));
  }
  if (pauseButton && pauseButton->isVisible() && frame::hit(pauseButton, p)) pauseGame();
  if (pausePanelOpen) touchPausePanel(p);
  if (resultsShown) touchResults(p);
  if (playFieldOpen()) touchPlayField(p);
}

void MiniGameFrame::frameBack() { leave(SelectionScene::scene(), true, 1, true); }

void MiniGameFrame::touchPausePanel(Vec2 p) {
  if (frame::hitNested(panelMapButton, p)) {
    audio().playEffect(kClick);
    leave(SelectionScene::scene(), true, 1, false);
  } else if (frame::hitNested(panelRestartButton, p)) {
    audio().playEffect(kClick);
    leave(rules->newGame(), false, 1, false);
  }
}

void MiniGameFrame::touchResults(Vec2 p) {
  if (nextButton->isVisible() && frame::hitNested(nextButton, p)) {
    audio().playEffect(kClick);
    audio().stopAllEffects();
    *rules->doneFlag = 1;
    progress::set(rules->doneKey, 1);
    leave(AnimationScene::scene(), false, 1, false);
  } else if (skipButton->isVisible() && frame::hitNested(skipButton, p)) {
    audio().playEffect(kClick);
    leave(AnimationScene::scene(), false, 1, false);
  } else if (retryButton->isVisible() && frame::hitNested(retryButton, p)) {
    audio().playEffect(kClick);
    *rules->retryStatic = 1;
    leave(rules->newGame(), false, 1, false);
  }
}

void MiniGameFrame::leave(Scene* next, bool wholeStack, float fadeSeconds, bool crossFade) {
  frame::stopLoop(coinClinkLoop);
  Transition t = crossFade ? Transition::crossFade(fadeSeconds) : Transition::fade(fadeSeconds);
  if (wholeStack)
    frame::leaveTo(next, t);
  else
    frame::replaceWith(next, t);
}

// ---- Countdown and play.

void MiniGameFrame::beat(Sprite* picture) {
  picture->stopAllActions();
  picture->setOpacity(255);
  picture->runAction(fadeOut(0.8f));
}

void MiniGameFrame::one() {
  beat(countdownOne);
  audio().playEffect("sounds/numberCount.mp3");
}

void MiniGameFrame::two() {
  beat(countdownTwo);
  audio().playEffect("sounds/numberCount.mp3");
}

void MiniGameFrame::three() {
  beat(countdownThree);
  audio().playEffect("sounds/readyGo.mp3");
  audio().playEffect("sounds/numberCount.mp3");
}

void MiniGameFrame::go() {
  beat(countdownGo);
  gamestart();
}

void MiniGameFrame::gamestart() {
  pauseButton->setVisible(true);
  timerLabel->setVisible(true);
  scoreLabel->setVisible(true);
  playing = true;
  host->scheduleKeyed("MiniGameFrame::setTimer", [this](float dt) { setTimer(dt); }, 1, rules->timerRepeat, 0);
  startPlay();
}

void MiniGameFrame::setTimer(float) {
  timeLeft -= 1;
  if (timeLeft <= 0) endGame();
  timerLabel->setString(std::to_string(timeLeft));
  if (timeLeft >= 1 && rules->tickSound) {
    if (tickSoundId) audio().stopEffect(tickSoundId);
    tickSoundId = audio().playEffect(rules->tickSound);
  }
}

void MiniGameFrame::showScore() { scoreLabel->setString(std::to_string(gameScore)); }

// ---- Pause: there is no resume; the panel offers the map and a restart.

void MiniGameFrame::pauseGame() {
  playing = false;
  host->unscheduleAllSelectors();
  audio().playEffect("sounds/abc.mp3");
  pausePanel->stopAllActions();
  pausePanel->runAction(popIn([this] { pauseFun(); }));
}

void MiniGameFrame::pauseFun() { pausePanelOpen = true; }

// ---- End and results.

void MiniGameFrame::endGame() {
  if (gameEnded) return;  // the timer and a game's own ending may meet; the end runs once
  gameEnded = true;
  playing = false;
  stopPlayField();
  if (rules->stopsEffectsAtEnd) audio().stopAllEffects();
  pauseButton->setVisible(false);
  bestScore = progress::get(rules->bestKey);
  if (rules->stopsLayerActionsAtEnd) host->stopAllActions();
  bestLabel->setString(std::to_string(bestScore));
  // A new best is stored at once, so leaving before the count-up ends keeps it.
  progress::set(rules->bestKey, std::max(bestScore, gameScore));
  timeLeft = 0;
  gameOverPicture->setVisible(true);
  placeResultButtons();
  resultsPanel->runAction(sequence({delayTime(1), scaleTo(0.1f, 1.1f), scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f),
                                    callFunc([this] { quitFun(); })}));
  audio().playEffect("sounds/score.mp3");
  audio().playEffect("sounds/GameOver.mp3");
  host->unscheduleAllSelectors();
  if (rules->addsCoins) progress::set(keys::totalcoins, progress::get(keys::totalcoins) + gameScore);
  engine::log("%s: game over with %d points (best %d)", rules->name, gameScore, bestScore);
}

void MiniGameFrame::placeResultButtons() {
  if (gameScore >= rules->passMark) {
    nextButton->setVisible(true);
    retryButton->setVisible(false);
    skipButton->setVisible(false);
    return;
  }
  nextButton->setVisible(false);
  retryButton->setVisible(true);
  bool retried = *rules->retryStatic == 1;
  skipButton->setVisible(retried);
  retryButton->setPosition(frame::at(frameSize, retried ? kLeftX : kCentreX, kButtonsY));
}

void MiniGameFrame::quitFun() {
  resultsShown = true;
  if (gameScore <= 0) return;  // "0" stays on countLabel: no count-up, no shower
  shownScore = 0;
  // (gameScore / 3) × 0.1, truncated: the same as a tenth of the third, in integers.
  countStep = (gameScore / 3) / 10;
  if (countStep <= 0) countStep = 1;
  host->runAction(sequence({delayTime(1), callFunc([this] { scoreFun(); })}));
  coinShower->resetSystem();
}

void MiniGameFrame::scoreFun() {
  host->scheduleKeyed("MiniGameFrame::scoreCount", [this](float dt) { scoreCount(dt); }, 0.1f, kRepeatForever, 0);
  if (rules->loopingClink) {
    frame::stopLoop(coinClinkLoop);
    coinClinkLoop = audio().playEffect("sounds/Coins Drop.wav", true);
    host->runAction(sequence({delayTime(3), callFunc([] {
                                audio().stopAllEffects();
                                coinClinkLoop = 0;
                              })}));
  }
}

void MiniGameFrame::scoreCount(float) {
  shownScore += countStep;
  if (!rules->loopingClink) audio().playEffect("sounds/Coins Drop.wav");
  if (shownScore >= gameScore) {
    shownScore = gameScore;
    host->unscheduleAllSelectors();
    if (bestScore < gameScore) {
      bestLabel->setString(std::to_string(gameScore));
      bestLabel->setOpacity(0);
      bestLabel->runAction(fadeIn(1));
      progress::set(rules->bestKey, gameScore);
      frame::playBurstAt(starBurst, {320, 380});
      audio().playEffect("sounds/sparkle.wav");
    }
  }
  countLabel->setString(std::to_string(shownScore));
}
