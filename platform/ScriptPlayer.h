#pragma once
// Plays a parsed input script against a host's game clock, through the director.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "platform/Script.h"

namespace platform {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> cmds) : cmds_(std::move(cmds)) {}
  bool done() const { return next_ >= cmds_.size() && drags_.empty() && pendingUps_.empty(); }
  // When the last command ends (a drag may end after later lines).
  double lastTime() const {
    double end = 0;
    for (const auto& c : cmds_) end = std::max(end, c.time + c.duration);
    return end;
  }

  // Runs everything due at host time `now` (before the frame at `now` is stepped).
  void run(double now, bool& quit, const std::function<void(const std::string&)>& shot);

 private:
  struct Drag {
    int id;
    engine::Vec2 from, to;
    double start, duration;
  };
  std::vector<ScriptCommand> cmds_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  std::vector<int> pendingUps_;
  std::map<int, engine::Vec2> pendingUpAt_;
};

}  // namespace platform
