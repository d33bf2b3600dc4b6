/*
 * Replays script commands as touches, key presses and lifecycle calls. Each run first ends the
 * taps of the run before, then moves the active drags, then starts the commands now due, so a tap
 * or drag begun in one run gets its next touch no earlier than the following one.
 */
#include "platform/ScriptPlayer.h"

#include "engine/Director.h"
#include "platform/Application.h"

namespace platform {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

void touch(TouchPhase phase, int id, Vec2 design) {
  auto& d = Director::instance();
  d.handleTouches(phase, {{id, d.convertToUI(design)}});
}

}  // namespace

void ScriptPlayer::run(double now, bool& quit, const std::function<void(const std::string&)>& shot) {
  auto& d = Director::instance();
  for (int id : pendingUps_) touch(TouchPhase::Ended, id, pendingUpAt_[id]);
  pendingUps_.clear();
  for (size_t i = 0; i < drags_.size();) {
    Drag& g = drags_[i];
    // A drag without duration counts as complete, which also avoids dividing by zero; it ends in
    // the run after its start.
    double f = g.duration > 0 ? (now - g.start) / g.duration : 1;
    if (f >= 1 - 1e-9) {
      touch(TouchPhase::Moved, g.id, g.to);
      touch(TouchPhase::Ended, g.id, g.to);
      drags_.erase(drags_.begin() + static_cast<long>(i));
      // The erase moved the next drag into slot i, so i stays.
      continue;
    }
    touch(TouchPhase::Moved, g.id, g.from + (g.to - g.from) * static_cast<float>(f));
    ++i;
  }
  // The small tolerance keeps rounding in the summed clock from delaying a command by a frame.
  while (next_ < cmds_.size() && cmds_[next_].time <= now + 1e-9) {
    const ScriptCommand& c = cmds_[next_++];
    Vec2 p{c.x1, c.y1};
    switch (c.kind) {
      case ScriptCommand::Tap:
        touch(TouchPhase::Began, 1, p);
        pendingUps_.push_back(1);
        pendingUpAt_[1] = p;
        break;
      case ScriptCommand::Down: touch(TouchPhase::Began, 1, p); break;
      case ScriptCommand::Move: touch(TouchPhase::Moved, 1, p); break;
      case ScriptCommand::Up: touch(TouchPhase::Ended, 1, p); break;
      case ScriptCommand::Drag:
        touch(TouchPhase::Began, 1, p);
        // The drag is timed from now, not c.time, so one noticed late still takes its full
        // duration.
        drags_.push_back({1, p, {c.x2, c.y2}, now, c.duration});
        break;
      case ScriptCommand::Back: d.handleBackKey(); break;
      case ScriptCommand::Background:
        if (Application::instance()) Application::instance()->applicationDidEnterBackground();
        break;
      case ScriptCommand::Foreground:
        if (Application::instance()) Application::instance()->applicationWillEnterForeground();
        break;
      case ScriptCommand::Shot: shot(c.file); break;
      case ScriptCommand::Quit: quit = true; break;
    }
  }
}

}  // namespace platform
