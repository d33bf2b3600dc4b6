#pragma once
// Random input for robustness tests: taps, drags, several fingers, touches at the edges
// and off the screen, Back keys, trips to the background and waits, drawn from a seeded
// std::mt19937 so that a seed always plays the same game. Part of the input is aimed at
// the running scene's own nodes so that it reaches past the first step of a scene.
// The frames it steps check that the scene stack is never empty or piled up, that the
// game ends only through the title's quit dialog, that after a stay on the map or title
// no looping effect plays and their own music does, and that progress stays sound: no
// persisted key goes down or out of its range, the chosen coat and cap exist, and every
// node has a finite place.
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/Harness.h"

class Monkey {
 public:
  Monkey(Harness& h, unsigned seed);

  // Plays random input for up to `seconds` of game time; returns early when `stop` holds
  // or the game ended.
  void play(double seconds, const std::function<bool()>& stop = {});
  // Lifts every finger, then presses Back (waiting out transitions) until the title runs.
  // False when the title was not reached (or the game ended).
  bool goHome();

  // Steps frames, checking the frame invariants after each.
  void frames(int n);
  void step(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  // The last actions taken, for failure messages.
  std::string trail() const;
  // True once a frame invariant failed (reported once per monkey).
  bool failed() const { return failed_; }

  // Scenes that ran on top, and the number of actions taken.
  const std::set<std::string>& visited() const { return visited_; }
  int actions() const { return actions_; }

  // Map or title on top, no transition running.
  static bool atHome(Harness& h);

 private:
  Harness& h_;
  std::mt19937 rng_;
  std::deque<std::string> trail_;
  bool failed_ = false;
  int homeFrames_ = 0;  // frames spent on the map or title in a row
  std::vector<int> down_;  // finger ids currently down
  int finger_ = 1;         // the finger of the current action
  std::set<std::string> visited_;
  std::string lastTop_ = "MainScene";  // the scene on top at the last frame that ran
  std::map<std::string, int> stored_;  // persisted keys as last seen; none may go down
  int actions_ = 0;

  void note(const std::string& what);
  void fail(const std::string& what);
  void checkFrame();
  void checkProgress();

  int uniform(int lo, int hi);  // inclusive
  float real(float lo, float hi);
  bool chance(double p);

  // Points: anywhere (sometimes off the screen or on its edge), or inside a node of the
  // running scene.
  engine::Vec2 anyPoint();
  engine::Vec2 edgePoint();
  engine::Vec2 nodePoint();
  engine::Vec2 somePoint();

  void press(int id, engine::Vec2 p);
  void lift(int id, engine::Vec2 p, bool cancel = false);
  void liftAll();

  void tap();
  void drag();
  void twoFingers();
  void wholeHand();
  void hold();
  void mash();
  void backKeys();
  void background();
  void wait();
};
