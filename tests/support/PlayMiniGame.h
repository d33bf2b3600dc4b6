#pragma once
// Plays the mini-games through the harness with real input: opens a game as the map
// does, presses play, answers patterns by touching faces (found through their tags),
// waits for the results and taps the result buttons.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "scenes/FindSpecial.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "tests/support/Harness.h"

namespace play {

// Opens the pattern game the way the map does for the heart case (selectedPart 2, fade
// of 0 s) and returns its layer.
FindSpecial* openFindSpecial(Harness& h);

// Touches the play button and runs the countdown until the game has started.
void pressPlay(Harness& h, MiniGameFrame* game);

// Runs until the pattern on screen waits for an answer; false when the game ended first.
bool waitForPattern(Harness& h, FindSpecial* game);

// Screen points of the odd face and of an ordinary face of the pattern on screen. The
// point lies in that face's box and in no other face's box.
engine::Vec2 oddFacePoint(FindSpecial* game);
engine::Vec2 ordinaryFacePoint(FindSpecial* game);

// Waits for the next pattern and touches its odd face (right) or an ordinary one
// (wrong). False when the game ended before a pattern could be answered.
bool answerRight(Harness& h, FindSpecial* game);
bool answerWrong(Harness& h, FindSpecial* game);

// Answers right until gameScore is at least `score`, then lets the timer run out and
// waits until the result buttons answer. False when the time was too short.
bool playFindSpecialTo(Harness& h, FindSpecial* game, int score);

// Runs until the results panel has popped in (its buttons answer).
bool waitForResults(Harness& h, MiniGameFrame* game);

// Taps a result button or a pause-panel button at its place on the screen.
void tapPanelButton(Harness& h, engine::Node* button);
void tapNext(Harness& h, MiniGameFrame* game);
void tapRetry(Harness& h, MiniGameFrame* game);
void tapSkip(Harness& h, MiniGameFrame* game);

// Steps through the 1 s fade that follows a result button.
void finishFade(Harness& h);

// From the map's opening of the heart case to the dialogue: plays the pattern game to
// `score` points and leaves through next (passed) or, when the score fails, retries
// once, fails again and leaves through skip. True when the dialogue runs at the end.
bool passFindSpecial(Harness& h, int score = 30);
bool skipFindSpecial(Harness& h);

// ---- The germ game.

// A line of numbers the asset generator exported to .geometry (empty when missing).
std::vector<double> pictureNumbers(const std::string& name);

// Opens the germ game the way the map does for the ear case (selectedPart 3, fade of 0 s).
HitMiniGame* openHitMiniGame(Harness& h);

// Screen point of an item's drawn body at its present place and scale: where a finger
// swats it.
engine::Vec2 itemPoint(HitMiniGame* game, engine::Sprite* item);
// The first item of kind `tag` in `items` that is fully up (it answers a touch), or null.
engine::Sprite* itemUp(HitMiniGame* game, int tag);
// Runs until an item of `tag` is fully up and returns it; null when the game ended or
// `maxSeconds` passed first.
engine::Sprite* waitForItem(Harness& h, HitMiniGame* game, int tag, double maxSeconds = 60);

// Swats germs (locked ones twice) and coins as they come up, never a clock or a bomb,
// until gameScore is at least `score`; then lets the timer run out and waits until the
// result buttons answer. False when the time was too short.
bool playHitMiniGameTo(Harness& h, HitMiniGame* game, int score);

// From the map's opening of the ear case to the dialogue: plays the germ game to `score`
// points (300 or more pass) and leaves through next; or fails it without a touch on the
// board, retries once if skip is not yet offered, fails again and leaves through skip.
// True when the dialogue runs at the end.
bool passHitMiniGame(Harness& h, int score = 300);
bool skipHitMiniGame(Harness& h);

// ---- The jumping game.

// Opens the jumping game the way the map does for the lung case (selectedPart 4, fade
// of 0 s) and returns its layer.
JumpingGame* openJumpingGame(Harness& h);

// Runs until the jump buttons answer; false when the game ended first.
bool waitForJumpButtons(Harness& h, JumpingGame* game);

// The tile a small or big jump would bring under the doctor now (found by where the
// tiles stand), or -1.
int tileForJump(JumpingGame* game, bool big);

// Waits for the jump buttons, taps the small or big one where it is drawn, and runs until
// the jump has landed and the buttons answer again (or the game ended). False when the
// game ended before the button could be pressed.
bool smallJump(Harness& h, JumpingGame* game);
bool bigJump(Harness& h, JumpingGame* game);
// The jump that lands on a good candy: small unless the tile it brings carries a bad one.
bool safeJump(Harness& h, JumpingGame* game);

// Presses play when the intro shows, makes safe jumps until gameScore is at least `score`,
// then lets the timer run out and waits until the result buttons answer.
bool playJumpingGameTo(Harness& h, JumpingGame* game, int score);
// Presses play when the intro shows and jumps onto the first bad candy (the first big
// jump), then waits until the result buttons answer.
bool loseJumpingGame(Harness& h, JumpingGame* game);

// From the map's opening of the lung case (or the game already running) to the dialogue:
// plays the jumping game to `score` points (30 or more) and leaves through next.
bool passJumpingGame(Harness& h, int score = 30);
// Fails the jumping game on a bad candy and stops at its results (retry offered). True
// when the results offer retry and no next.
bool failJumpingGame(Harness& h);
// Fails, retries once, fails again and leaves through skip: true when the dialogue runs.
bool skipJumpingGame(Harness& h);

}  // namespace play
