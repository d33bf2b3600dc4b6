// The frame at play: input, countdown, timer, pause, the end of a game and the results.
#include "shared/MiniGameFrame.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {

const char* const kClick = "sounds/btn_clicksound.wav";

// The looping count-up clink; stopped by any exit so it cannot outlive its scene.
unsigned coinClinkLoop = 0;

// Scale 1.1 → 0.9 → 1, 0.1 s each, then `done`.
ActionPtr popIn(std::function<void()> done) {
  // `done` runs from inside the same sequence, about 0.3 s after the start, so stopping the node's
  // actions earlier also drops the callback.
  return sequence({scaleTo(0.1f, 1.1f), scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f), callFunc(std::move(done))});
}

}  // namespace

// ---- Input.

void MiniGameFrame::frameTouchBegan(Vec2 p) {
  if (leaving) return;  // a second touch before the scene change takes effect
  idleCue->touched();
  // Each check that matches acts; later checks still run.
  const std::vector<bool> on = touch::hits({playButton && playButton->isVisible() ? playButton : nullptr,
                                            pauseButton && pauseButton->isVisible() ? pauseButton : nullptr}, p);
  if (on[0]) {
    // Hidden at once: a hidden button enters the hit test as null, so a second touch cannot start
    // a second countdown.
    playButton->setVisible(false);
    introPicture->setVisible(false);
    // The beats fall at 0, 0.8 and 1.6 s, and go() opens play at 2.4 s. The sequence runs on the
    // host, so leave() can cut it off at any beat.
    host->runAction(sequence({callFunc([this] { one(); }), delayTime(0.8f), callFunc([this] { two(); }),
                              delayTime(0.8f), callFunc([this] { three(); }), delayTime(0.8f),
                              callFunc([this] { go(); })}));
  }
  // pausePanelOpen turns true only after the pop-in, so the touch that first pauses cannot also
  // press a panel button below.
  if (on[1]) pauseGame();
  if (pausePanelOpen) touchPausePanel(p);
  if (resultsShown) touchResults(p);
  if (playFieldOpen()) touchPlayField(p);
}

// Looks at the states in the order in which they cover each other and returns an empty target when
// there is nothing to press, as during the countdown or a panel's pop-in. playButton is read
// without a null check, so addIntro() must have run before the first call.
frame::IdleCue::Next MiniGameFrame::nextTouch() const {
  if (leaving) return {};
  if (playButton->isVisible()) return frame::IdleCue::waitFor(playButton);
  if (pausePanelOpen) return frame::IdleCue::waitFor(panelRestartButton);
  if (resultsShown) return frame::IdleCue::waitFor(nextButton->isVisible() ? nextButton : retryButton);
  if (playFieldOpen())
    return playFieldCueAmongLikes() ? frame::IdleCue::tapOn(playFieldCue()) : frame::IdleCue::waitFor(playFieldCue());
  return {};
}

// Works in every state, the countdown and the pause included. A score is stored only by endGame(),
// so leaving earlier drops it.
void MiniGameFrame::frameBack() {
  if (leaving) return;
  leave(rules->mapScene(), true, 1, true);
}

void MiniGameFrame::touchPausePanel(Vec2 p) {
  const int button = touch::pick({panelMapButton, panelRestartButton}, p);
  if (button == 0) {
    audio().playEffect(kClick);
    leave(rules->mapScene(), true, 1, false);
  } else if (button == 1) {
    audio().playEffect(kClick);
    // Restarting builds a new instance, so no state needs resetting here. Unlike the retry button,
    // this leaves retryStatic alone and so does not unlock the skip button.
    leave(rules->newGame(), false, 1, false);
  }
}

void MiniGameFrame::touchResults(Vec2 p) {
  // A hidden button becomes null but keeps its slot, so 0, 1 and 2 mean next, skip and retry
  // whichever are showing.
  auto shown = [](Sprite* b) { return b->isVisible() ? b : nullptr; };
  const int button = touch::pick({shown(nextButton), shown(skipButton), shown(retryButton)}, p);
  if (button == 0) {
    audio().playEffect(kClick);
    audio().stopAllEffects();
    *rules->doneFlag = 1;
    // Only the next button marks the game done, in the flag and in the store; skip opens the same
    // dialogue without either write.
    progress::set(rules->doneKey, 1);
    leave(rules->dialogueScene(), false, 1, false);
  } else if (button == 1) {
    audio().playEffect(kClick);
    leave(rules->dialogueScene(), false, 1, false);
  } else if (button == 2) {
    audio().playEffect(kClick);
    *rules->retryStatic = 1;
    // retryStatic outlives this scene: the new instance reads it and offers the skip button if the
    // pass mark is missed again.
    leave(rules->newGame(), false, 1, false);
  }
}

void MiniGameFrame::leave(Scene* next, bool wholeStack, float fadeSeconds, bool crossFade) {
  // The old scene keeps running while it fades out: stop the game there, so that no
  // countdown, tick, end of game or count-up plays or writes behind the next scene.
  leaving = true;
  playing = pausePanelOpen = resultsShown = false;
  stopPlayField();
  host->unscheduleAllSelectors();
  host->stopAllActions();
  // The pop-ins run on the panels, not on the host, so they are stopped separately; one that
  // finished late would still call pauseFun() or quitFun().
  pausePanel->stopAllActions();
  resultsPanel->stopAllActions();
  // Needed because the delayed stop set up in scoreFun() was a host action and has just been
  // dropped.
  frame::stopLoop(coinClinkLoop);
  Transition t = crossFade ? Transition::crossFade(fadeSeconds) : Transition::fade(fadeSeconds);
  if (wholeStack)
    frame::leaveTo(next, t);
  else
    frame::replaceWith(next, t);
}

// ---- Countdown and play.

void MiniGameFrame::beat(Sprite* picture) {
  // A fade still running would fight the new one. The fade lasts 0.8 s, the same as the gap
  // between beats, so one number is gone when the next appears.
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
  // Set before startPlay(), so the game's hook already finds the default playFieldOpen() true.
  playing = true;
  host->scheduleKeyed("MiniGameFrame::setTimer", [this](float dt) { setTimer(dt); }, 1, rules->timerRepeat, 0);
  startPlay();
}

void MiniGameFrame::setTimer(float) {
  timeLeft -= 1;
  // endGame() runs before the label is written and leaves timeLeft at 0. From 2 the label shows
  // "1" with a tick; from 1 the game ends and it shows "0" without one.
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
  // The pause button stays visible, so it can be pressed again; this keeps two pop-ins from
  // scaling the panel at once.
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
  // Keeps the best from before this game. With an old best of 40 and a score of 55, 55 is stored
  // below, yet scoreCount() still compares with 40 and so plays the new-best effects.
  bestScore = progress::get(rules->bestKey);
  if (rules->stopsLayerActionsAtEnd) host->stopAllActions();
  bestLabel->setString(std::to_string(bestScore));
  // A new best is stored at once, so leaving before the count-up ends keeps it.
  progress::set(rules->bestKey, std::max(bestScore, gameScore));
  timeLeft = 0;
  gameOverPicture->setVisible(true);
  placeResultButtons();
  // The panel is ready after about 1.3 s; until quitFun() sets resultsShown, touches on its
  // buttons do nothing.
  resultsPanel->runAction(sequence({delayTime(1), scaleTo(0.1f, 1.1f), scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f),
                                    callFunc([this] { quitFun(); })}));
  audio().playEffect("sounds/score.mp3");
  audio().playEffect("sounds/GameOver.mp3");
  host->unscheduleAllSelectors();
  // The gameEnded check at the top keeps the same score from being added twice.
  if (rules->addsCoins) progress::set(keys::totalcoins, engine::saturatingAdd(progress::get(keys::totalcoins), gameScore));
  engine::log("%s: game over with %d points (best %d)", rules->name, gameScore, bestScore);
}

void MiniGameFrame::placeResultButtons() {
  // A score equal to passMark passes.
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
  // Retry moves left to make room for skip after an earlier retry, and stands alone in the centre
  // otherwise.
  retryButton->setPosition(frame::at(frameSize, retried ? kLeftX : kCentreX, kButtonsY));
}

void MiniGameFrame::quitFun() {
  resultsShown = true;
  if (gameScore <= 0) return;  // "0" stays on countLabel: no count-up, no shower
  shownScore = 0;
  // (gameScore / 3) × 0.1, truncated: the same as a tenth of the third, in integers.
  countStep = (gameScore / 3) / 10;
  // Scores under 30 give a step of 0, which would never reach the total. A score of 100 gives (100
  // / 3) / 10 = 3 and takes 34 steps, about 3.4 s; a score of 20 counts by 1 in 20 steps.
  if (countStep <= 0) countStep = 1;
  host->runAction(sequence({delayTime(1), callFunc([this] { scoreFun(); })}));
  coinShower->resetSystem();
}

void MiniGameFrame::scoreFun() {
  host->scheduleKeyed("MiniGameFrame::scoreCount", [this](float dt) { scoreCount(dt); }, 0.1f, kRepeatForever, 0);
  if (rules->loopingClink) {
    // The id is the only handle on the loop, so an older loop is stopped before its id is
    // overwritten.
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
    // The last step can overshoot, as 34 steps of 3 make 102 for a score of 100, so the shown
    // value is cut back to the score.
    shownScore = gameScore;
    // Ends the count-up only; the clink's delayed stop is an action, not a selector, and still
    // runs.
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
