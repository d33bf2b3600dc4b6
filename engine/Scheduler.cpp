/*
 * Runs keyed timers and per-frame updates for nodes. entries_ holds the state of each target,
 * while order_ keeps the sequence in which targets were first registered, since the hash map has
 * no order of its own. update() walks order_ twice, first for node updates and then for timers,
 * and callbacks may schedule, pause or remove in the middle of it. Removing a timer or target
 * mid-pass therefore leaves the indices alone, and compact() sweeps up once both walks are over.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Lets a sum that rounding left just short still fire this frame: with interval 0.5, an elapsed of
// 0.4999995 fires and carries -0.0000005 on.
constexpr double kEpsilon = 1e-6;
}

Scheduler::Entry* Scheduler::find(Node* t) {
  auto it = entries_.find(t);
  return it == entries_.end() ? nullptr : &it->second;
}
const Scheduler::Entry* Scheduler::find(Node* t) const {
  auto it = entries_.find(t);
  return it == entries_.end() ? nullptr : &it->second;
}

// The paused argument counts only when the entry is created; a known target keeps its present
// state.
Scheduler::Entry& Scheduler::entry(Node* t, bool paused) {
  auto it = entries_.find(t);
  if (it != entries_.end()) return it->second;
  order_.push_back(t);
  Entry& e = entries_[t];
  e.paused = paused;
  return e;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused) {
  Entry& e = entry(target, paused);
  for (Timer& t : e.timers) {
    if (t.key == key && !t.removed) {
      // Already scheduled: only the timing changes.
      t.interval = interval;
      // elapsed, executed and delayDone are kept, so a running timer goes on counting under the
      // new timing.
      t.repeat = repeat;
      t.delay = delay;
      t.fn = std::move(fn);
      return;
    }
  }
  Timer t;
  t.key = key;
  t.fn = std::move(fn);
  t.interval = interval;
  t.repeat = repeat;
  t.delay = delay;
  t.delayDone = delay <= 0;
  // Added from inside a pass, the timer sits out its first visit by update() and gathers time from
  // the next.
  t.fresh = updating_;
  e.timers.push_back(std::move(t));
}

// Marks instead of erasing because update() reaches timers by index. A marked key counts as free,
// so scheduling it again adds a new timer.
void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Entry* e = find(target)) {
    for (Timer& t : e->timers)
      if (t.key == key) t.removed = true;
  }
}

bool Scheduler::isScheduled(Node* target, const std::string& key) const {
  if (const Entry* e = find(target)) {
    for (const Timer& t : e->timers)
      if (t.key == key && !t.removed) return true;
  }
  return false;
}

void Scheduler::unscheduleAll(Node* target) {
  if (Entry* e = find(target)) {
    for (Timer& t : e->timers) t.removed = true;
    e->wantsUpdate = false;
  }
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
  Entry& e = entry(target, paused);
  e.wantsUpdate = true;
  e.updateFresh = updating_;
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (Entry* e = find(target)) e->wantsUpdate = false;
}

// Creates the entry if there is none, so a pause made before anything is scheduled still holds
// afterwards.
void Scheduler::pauseTarget(Node* target) { entry(target, true).paused = true; }

void Scheduler::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(Node* target) const {
  const Entry* e = find(target);
  return e && e->paused;
}

void Scheduler::removeTarget(Node* target) {
  if (updating_) {
    unscheduleAll(target);
    if (Entry* e = find(target)) e->paused = true;
    // The entry is erased by compact() after the pass; mark it dead by key.
    auto it = std::find(order_.begin(), order_.end(), target);
    // Erasing the slot would shift later targets under the running loops and skip one.
    if (it != order_.end()) *it = nullptr;
    entries_.erase(target);
    return;
  }
  entries_.erase(target);
  order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
}

void Scheduler::update(float dtf) {
  const double dt = dtf;
  updating_ = true;
  // Per-frame updates first, then timers; targets in the order they first scheduled.
  for (size_t i = 0; i < order_.size(); ++i) {
    Node* target = order_[i];
    if (!target) continue;
    Entry* e = find(target);
    if (!e || e->paused || !e->wantsUpdate) continue;
    if (e->updateFresh) { e->updateFresh = false; continue; }
    target->update(dtf);
  }
  for (size_t i = 0; i < order_.size(); ++i) {
    Node* target = order_[i];
    if (!target) continue;
    for (size_t k = 0;; ++k) {
      Entry* e = find(target);  // re-find: callbacks may reshape the map
      if (!e || e->paused || k >= e->timers.size()) break;
      Timer* t = &e->timers[k];
      if (t->removed) continue;
      if (t->fresh) { t->fresh = false; continue; }
      t->elapsed += dt;
      // Catches up after a long frame, at most 16 rounds: interval 0.1 and dt 0.25 fire twice and
      // leave about 0.05 for the next frame.
      for (int guard = 0; guard < 16; ++guard) {
        e = find(target);
        if (!e || e->paused || k >= e->timers.size()) break;
        t = &e->timers[k];
        if (t->removed) break;
        bool fire = false;
        if (!t->delayDone) {
          if (t->elapsed + kEpsilon >= t->delay) {
            t->elapsed -= t->delay;
            t->delayDone = true;
            fire = true;
          }
        } else if (t->interval <= 0) {
          t->elapsed = 0;
          fire = true;
        } else if (t->elapsed + kEpsilon >= t->interval) {
          t->elapsed -= t->interval;
          fire = true;
        }
        if (!fire) break;
        std::string key = t->key;
        // The callback may grow the timer vector or erase the entry, so a copy is run and t is
        // looked up again afterwards.
        auto fn = t->fn;
        ++t->executed;
        bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
        // Marked before the call, so the callback can schedule its own key again as a new timer.
        // With repeat 2 this is the third run.
        if (last) t->removed = true;
        fn(static_cast<float>(t->interval > 0 ? t->interval : dt));
        if (last) break;
        e = find(target);
        if (!e || k >= e->timers.size()) break;
        t = &e->timers[k];
        if (t->interval <= 0) break;  // every-frame timers run once per frame
      }
    }
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  for (auto& [node, e] : entries_) {
    e.timers.erase(std::remove_if(e.timers.begin(), e.timers.end(),
                                  [](const Timer& t) { return t.removed; }),
                   e.timers.end());
  }
  order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
}

void Scheduler::clear() {
  entries_.clear();
  order_.clear();
}

size_t Scheduler::timerCount() const {
  size_t n = 0;
  for (auto& [node, e] : entries_)
    for (auto& t : e.timers)
      if (!t.removed) ++n;
  return n;
}

}  // namespace engine
