#include "tests/support/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "platform/Application.h"
#include "platform/Entries.h"
#include "scenes/SelectionScene.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kW = 640, kH = 960;
constexpr int kTrail = 24;
// Looping effects may still fade out with the scene they belonged to; two seconds on the
// map or title is long enough for any of them to have been stopped.
constexpr int kHomeFramesBeforeSilence = 120;

// A node's box in design points: its bounding box's corners carried from the parent's space.
Rect worldBox(Node* n) {
  Rect b = n->getBoundingBox();
  Node* parent = n->getParent();
  if (!parent) return b;
  Vec2 corners[4] = {{b.minX(), b.minY()}, {b.maxX(), b.minY()},
                     {b.minX(), b.maxY()}, {b.maxX(), b.maxY()}};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 c : corners) {
    Vec2 w = parent->convertToWorldSpace(c);
    x0 = std::min(x0, w.x), y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Visible nodes of the running scene with a box that reaches onto the screen.
void collect(Node* n, int depth, std::vector<Rect>& out) {
  if (!n->isVisible() || depth > 6) return;
  if (depth > 0) {
    Rect b = worldBox(n);
    bool onScreen = b.maxX() > 0 && b.minX() < kW && b.maxY() > 0 && b.minY() < kH;
    if (onScreen && b.size.width > 1 && b.size.height > 1) out.push_back(b);
  }
  for (Node* c : n->getChildren()) collect(c, depth + 1, out);
}

// The first node under `n` whose place, scale or rotation is not a finite number.
Node* brokenNode(Node* n) {
  if (!n) return nullptr;
  Vec2 p = n->getPosition();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(n->getScaleX()) ||
      !std::isfinite(n->getScaleY()) || !std::isfinite(n->getRotation()))
    return n;
  for (Node* c : n->getChildren())
    if (Node* b = brokenNode(c)) return b;
  return nullptr;
}

}  // namespace

Monkey::Monkey(Harness& h, unsigned seed) : h_(h), rng_(seed) {}

bool Monkey::atHome(Harness& h) {
  std::string top = h.top();
  return (top == "SelectionScene" || top == "MainScene") && !Director::instance().isInTransition();
}

int Monkey::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
float Monkey::real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

void Monkey::note(const std::string& what) {
  char at[32];
  std::snprintf(at, sizeof at, "[%ld %s] ", h_.frameCount(), h_.top().c_str());
  trail_.push_back(at + what);
  if (trail_.size() > kTrail) trail_.pop_front();
}

std::string Monkey::trail() const {
  std::string s;
  for (const auto& t : trail_) s += "  " + t + "\n";
  return s;
}

void Monkey::fail(const std::string& what) {
  if (failed_) return;
  failed_ = true;
  ADD_FAILURE() << what << "\nlast input:\n" << trail();
}

void Monkey::checkFrame() {
  auto& d = Director::instance();
  if (d.hasEnded()) {
    // Only the title's quit dialog ends the game.
    if (lastTop_ != "MainScene") fail("the game ended on " + lastTop_);
    lastTop_ = "MainScene";
    return;
  }
  // In the background no time passes for the game: nothing to check.
  if (!d.isAnimating()) return;
  lastTop_ = h_.top();
  if (d.getSceneStack().empty()) fail("the scene stack is empty");
  // The deepest chain is the dialogue with one scene pushed over it.
  if (d.getSceneStack().size() > 2)
    fail("scenes pile up on the stack: " + std::to_string(d.getSceneStack().size()));
  if (h_.frameCount() % 30 == 0) {
    checkProgress();
    if (Node* b = brokenNode(d.getRunningScene()))
      fail("a node of " + h_.top() + " has no finite place (tag " + std::to_string(b->getTag()) + ")");
  }
  visited_.insert(h_.top());
  if (!atHome(h_)) {
    homeFrames_ = 0;
    return;
  }
  if (++homeFrames_ == kHomeFramesBeforeSilence) {
    auto loops = h_.audio().playingEffects();
    if (!loops.empty()) {
      std::string names;
      for (auto& l : loops) names += " " + l;
      fail("looping effects still play on " + h_.top() + ":" + names);
    }
    // The map and title have their own music, playing.
    const RecordingAudio& a = h_.audio();
    if (a.music != "sounds/game.mp3" || a.musicPaused || a.effectsPaused)
      fail("on " + h_.top() + " the music is \"" + a.music + "\"" + (a.musicPaused ? ", paused" : "") +
           (a.effectsPaused ? ", effects paused" : ""));
  }
}

void Monkey::checkProgress() {
  for (const std::string& key : keys::all()) {
    int v = progress::get(key.c_str());
    bool flag = key == keys::minigame1 || key == keys::minigame2 || key == keys::minigame3 || key == keys::alldone;
    int top = key == keys::level ? 4 : flag ? 1 : 1 << 30;
    if (v < 0 || v > top) fail("\"" + key + "\" holds " + std::to_string(v));
    auto seen = stored_.find(key);
    if (seen != stored_.end() && v < seen->second)
      fail("\"" + key + "\" went down from " + std::to_string(seen->second) + " to " + std::to_string(v));
    stored_[key] = v;
  }
  if (SelectionStatics::CurrentLevel < 0 || SelectionStatics::CurrentLevel > 4)
    fail("CurrentLevel is " + std::to_string(SelectionStatics::CurrentLevel));
  auto picture = [](const char* folder, int n) {
    return std::filesystem::exists(assetRoot() + "/doctor dressup/" + folder + "/" + std::to_string(n) + ".png");
  };
  if (!picture("coat", DressUpStatics::coatselected))
    fail("the chosen coat " + std::to_string(DressUpStatics::coatselected) + " has no picture");
  if (!picture("caps", DressUpStatics::capselected))
    fail("the chosen cap " + std::to_string(DressUpStatics::capselected) + " has no picture");
}

void Monkey::frames(int n) {
  for (int i = 0; i < n; ++i) {
    h_.frames(1);
    // Drawing now and then runs the scenes' own drawing (clipping, particles) on whatever
    // state the input left.
    if (h_.frameCount() % 480 == 0) h_.render();
    checkFrame();
  }
}

// ---------------------------------------------------------------- points

Vec2 Monkey::edgePoint() {
  // On an edge or a little beyond it, also far outside.
  const float xs[] = {0, kW, -1, kW + 1, -40, kW + 40, -5000};
  const float ys[] = {0, kH, -1, kH + 1, -40, kH + 40, 9000};
  if (chance(0.5)) return {xs[uniform(0, 6)], real(-40, kH + 40)};
  return {real(-40, kW + 40), ys[uniform(0, 6)]};
}

Vec2 Monkey::anyPoint() { return {real(0, kW), real(0, kH)}; }

Vec2 Monkey::nodePoint() {
  std::vector<Rect> boxes;
  if (engine::Scene* s = Director::instance().getRunningScene()) collect(s, 0, boxes);
  if (boxes.empty()) return anyPoint();
  Rect b = boxes[uniform(0, static_cast<int>(boxes.size()) - 1)];
  // Mostly near the middle, where a child would touch; sometimes right at the border.
  float fx = chance(0.8) ? real(0.3f, 0.7f) : real(0, 1);
  float fy = chance(0.8) ? real(0.3f, 0.7f) : real(0, 1);
  return {b.minX() + fx * b.size.width, b.minY() + fy * b.size.height};
}

Vec2 Monkey::somePoint() {
  int kind = uniform(0, 9);
  if (kind < 6) return nodePoint();
  if (kind < 9) return anyPoint();
  return edgePoint();
}

// ---------------------------------------------------------------- fingers

void Monkey::press(int id, Vec2 p) {
  h_.down(p, id);
  if (std::find(down_.begin(), down_.end(), id) == down_.end()) down_.push_back(id);
}

void Monkey::lift(int id, Vec2 p, bool cancel) {
  if (cancel)
    h_.touches(TouchPhase::Cancelled, {{id, p}});
  else
    h_.up(p, id);
  down_.erase(std::remove(down_.begin(), down_.end(), id), down_.end());
}

void Monkey::liftAll() {
  while (!down_.empty()) lift(down_.back(), anyPoint());
}

// ---------------------------------------------------------------- actions

void Monkey::tap() {
  Vec2 p = somePoint();
  note("tap " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  press(finger_, p);
  if (chance(0.3)) frames(uniform(1, 6));
  lift(finger_, p, chance(0.05));
  frames(1);
}

void Monkey::drag() {
  Vec2 from = chance(0.8) ? nodePoint() : somePoint();
  Vec2 to = somePoint();
  int n = uniform(1, 40);
  note("drag " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + " -> " +
       std::to_string(int(to.x)) + "," + std::to_string(int(to.y)) + " in " + std::to_string(n));
  press(finger_, from);
  frames(1);
  for (int i = 1; i <= n; ++i) {
    Vec2 p = from + (to - from) * (static_cast<float>(i) / n);
    p.x += real(-6, 6), p.y += real(-6, 6);
    h_.move(p, finger_);
    // Now and then several moves arrive within one frame.
    if (!chance(0.2)) frames(1);
  }
  if (chance(0.15)) frames(uniform(10, 60));  // the finger rests before it lifts
  lift(finger_, chance(0.1) ? edgePoint() : to, chance(0.05));
  frames(1);
}

void Monkey::wholeHand() {
  // Three to five fingers land in one event, slide a little and leave together.
  int n = uniform(3, 5);
  note("whole hand of " + std::to_string(n));
  std::vector<std::pair<int, Vec2>> fingers;
  for (int i = 0; i < n; ++i) fingers.emplace_back(10 + i, somePoint());
  h_.touches(TouchPhase::Began, fingers);
  frames(1);
  for (int step = uniform(1, 10); step > 0; --step) {
    for (auto& [id, p] : fingers) p = p + Vec2(real(-15, 15), real(-15, 15));
    h_.touches(TouchPhase::Moved, fingers);
    frames(1);
  }
  h_.touches(chance(0.3) ? TouchPhase::Cancelled : TouchPhase::Ended, fingers);
  frames(1);
}

void Monkey::twoFingers() {
  if (chance(0.2)) return wholeHand();
  Vec2 a = nodePoint(), b = somePoint();
  Vec2 a2 = somePoint(), b2 = somePoint();
  int first = chance(0.5) ? 1 : 2, second = 3 - first;
  note("two fingers " + std::to_string(first) + " then " + std::to_string(second));
  if (chance(0.5)) {
    // Both fingers in one event.
    h_.touches(TouchPhase::Began, {{first, a}, {second, b}});
    for (int id : {1, 2})
      if (std::find(down_.begin(), down_.end(), id) == down_.end()) down_.push_back(id);
  } else {
    press(first, a);
    frames(uniform(0, 3));
    press(second, b);
  }
  frames(1);
  int n = uniform(1, 20);
  for (int i = 1; i <= n; ++i) {
    float f = static_cast<float>(i) / n;
    Vec2 pa = a + (a2 - a) * f, pb = b + (b2 - b) * f;
    if (chance(0.5))
      h_.touches(TouchPhase::Moved, {{first, pa}, {second, pb}});
    else
      h_.move(chance(0.5) ? pa : pb, chance(0.5) ? first : second);
    frames(1);
  }
  if (chance(0.3)) {
    h_.touches(TouchPhase::Ended, {{second, b2}, {first, a2}});
    down_.clear();
  } else {
    // Either finger may leave first, and the other may stay a while.
    int out = chance(0.5) ? first : second;
    lift(out, out == first ? a2 : b2);
    frames(uniform(0, 10));
    liftAll();
  }
  frames(1);
}

void Monkey::mash() {
  // The same spot, tapped again and again, often within the frame that reacts to it.
  Vec2 p = nodePoint();
  int n = uniform(2, 8);
  note("mash " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " x" + std::to_string(n));
  for (int i = 0; i < n; ++i) {
    press(finger_, p);
    lift(finger_, p);
    frames(uniform(0, 3));
  }
  frames(1);
}

void Monkey::hold() {
  Vec2 p = nodePoint();
  int n = uniform(10, 120);
  note("hold " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " for " + std::to_string(n));
  press(finger_, p);
  for (int i = 0; i < n; ++i) {
    if (chance(0.3)) h_.move(p + Vec2(real(-3, 3), real(-3, 3)), finger_);
    // A second finger taps while the first one holds.
    if (chance(0.02)) {
      Vec2 q = somePoint();
      h_.down(q, 2);
      h_.up(q, 2);
    }
    frames(1);
  }
  // Sometimes the finger stays down and the next action begins with it still held.
  if (chance(0.8)) lift(finger_, p);
  frames(1);
}

void Monkey::backKeys() {
  switch (uniform(0, 4)) {
    case 0:
      note("back");
      h_.back();
      frames(1);
      break;
    case 1:
      note("back twice in one frame");
      h_.back();
      h_.back();
      frames(1);
      break;
    case 2: {
      // A button pressed in the same frame as Back, before or after it.
      Vec2 p = nodePoint();
      bool backFirst = chance(0.5);
      note(backFirst ? "back, then a tap before the frame" : "a tap, then back before the frame");
      if (backFirst) h_.back();
      press(finger_, p);
      lift(finger_, p);
      if (!backFirst) h_.back();
      frames(1);
      break;
    }
    case 3: {
      Vec2 p = nodePoint();
      note("back while a finger drags");
      press(finger_, p);
      frames(1);
      h_.move(p + Vec2(20, 20), finger_);
      h_.back();
      h_.move(p + Vec2(40, 40), finger_);
      frames(1);
      lift(finger_, p + Vec2(40, 40));
      frames(1);
      break;
    }
    default:
      note("back, back a little later");
      h_.back();
      frames(uniform(1, 30));
      h_.back();
      frames(1);
      break;
  }
}

void Monkey::background() {
  note("background and foreground");  // sometimes with a new surface
  platform::Application* app = platform::Application::instance();
  if (!app) return;
  if (!down_.empty() && chance(0.5)) liftAll();  // the finger may lift while away
  app->applicationDidEnterBackground();
  frames(uniform(1, 30));
  if (chance(0.3)) {
    Vec2 p = somePoint();
    h_.down(p, 1);
    h_.up(p, 1);
    if (chance(0.5)) h_.back();
  }
  // Coming back may bring a new drawing surface.
  if (chance(0.3)) platform::rendererInit(640, 960);
  app->applicationWillEnterForeground();
  frames(1);
}

void Monkey::wait() {
  int n = chance(0.7) ? uniform(1, 30) : uniform(30, 180);
  note("wait " + std::to_string(n));
  frames(n);
}

void Monkey::play(double seconds, const std::function<bool()>& stop) {
  stored_.clear();  // the test may have set keys up between runs
  // Back keys are rare so that a run stays in its scene for a while.
  std::discrete_distribution<int> pick({30, 12, 22, 7, 8, 2, 2, 17, 5});
  long end = h_.frameCount() + static_cast<long>(seconds * 60);
  auto& d = Director::instance();
  while (h_.frameCount() < end && !d.hasEnded() && !(stop && stop())) {
    ++actions_;
    // Phones number fingers from 0; most of the input comes as finger 1.
    finger_ = chance(0.75) ? 1 : chance(0.5) ? 0 : 7;
    switch (pick(rng_)) {
      case 0: tap(); break;
      case 1: {
        Vec2 p = edgePoint();
        note("tap at the edge " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        press(finger_, p);
        lift(finger_, p);
        frames(1);
        break;
      }
      case 2: drag(); break;
      case 3: twoFingers(); break;
      case 4: hold(); break;
      case 5: backKeys(); break;
      case 6: background(); break;
      case 7: wait(); break;
      default: mash(); break;
    }
  }
  liftAll();
  frames(1);
}

bool Monkey::goHome() {
  auto& d = Director::instance();
  liftAll();
  for (int i = 0; i < 40 && !d.hasEnded(); ++i) {
    if (h_.top() == "MainScene" && !d.isInTransition()) {
      step(2.0);
      if (h_.stack().size() != 1) fail("scenes left below the title: " + std::to_string(h_.stack().size()));
      return true;
    }
    if (atHome(h_)) step(2.0);  // the map: let the loop check see it
    if (h_.top() == "Scene" && !d.isInTransition()) {
      // A test's stand-in for the dialogue has no Back key; its map button leads here.
      note("stand-in dialogue: to the map");
      frame::leaveTo(SelectionScene::scene(), frame::fade0());
      step(1.2);
      continue;
    }
    if (!d.isInTransition()) {
      note("back (going home)");
      h_.back();
    }
    step(1.2);
  }
  return false;
}
