#pragma once
// Plays the mini-games through the harness with real input: opens a game as the map
// does, presses play, answers patterns by touching faces (found through their tags),
// waits for the results and taps the result buttons.
#include "engine/Geometry.h"
#include "scenes/FindSpecial.h"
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

}  // namespace play
