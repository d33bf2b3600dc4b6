#pragma once
// Timed method calls per target node, and the per-frame update() of nodes that asked
// for it. Time is accumulated in double precision so fixed steps never drift.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  // interval 0 means every frame; the method runs repeat + 1 times (kRepeatForever: forever),
  // the first time after `delay` when it is positive, else after `interval`.
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                float interval, unsigned repeat, float delay, bool paused);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(Node* target, const std::string& key) const;
  void unscheduleAll(Node* target);
  void scheduleUpdate(Node* target, bool paused);
  void unscheduleUpdate(Node* target);
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;
  // Forgets a target completely (its node is being destroyed).
  void removeTarget(Node* target);
  void update(float dt);
  void clear();
  size_t timerCount() const;

 private:
  struct Timer {
    std::string key;
    std::function<void(float)> fn;
    double interval = 0, delay = 0, elapsed = 0;
    unsigned repeat = 0, executed = 0;
    bool delayDone = false, removed = false, fresh = true;
  };
  struct Entry {
    bool paused = false;
    bool wantsUpdate = false;
    bool updateFresh = true;
    std::vector<Timer> timers;
  };
  Entry* find(Node* t);
  const Entry* find(Node* t) const;
  Entry& entry(Node* t, bool paused);
  void compact();

  std::unordered_map<Node*, Entry> entries_;
  std::vector<Node*> order_;
  bool updating_ = false;
};

}  // namespace engine
