#pragma once
// Runs the game: the scene stack with its transitions, the frame loop (input, actions,
// scheduled methods, drawing), the window and design sizes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"

namespace engine {

class Renderer;

struct Transition {
  enum class Kind { None, Fade, CrossFade };
  Kind kind = Kind::None;
  float duration = 0;
  static Transition none() { return {}; }
  // Through black; 0 s switches at once.
  static Transition fade(float d) { return {Kind::Fade, d}; }
  // The old scene fades out while the new one fades in; both are drawn.
  static Transition crossFade(float d) { return {Kind::CrossFade, d}; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Director {
 public:
  static Director& instance();

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }

  // Window and design sizes. The design area is stretched exactly to the frame.
  void setFrameSize(Size pixels) { frame_ = pixels; }
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(Size design) { design_ = design; }
  Size getWinSize() const { return design_; }
  Vec2 convertToGL(Vec2 view) const;
  Vec2 convertToUI(Vec2 gl) const;
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setProjection2D() { projection2D_ = true; }
  bool isProjection2D() const { return projection2D_; }
  void setDisplayStats(bool on) { stats_ = on; }
  bool isDisplayStats() const { return stats_; }
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }

  // Scene stack. Changes take effect after the current frame's updates.
  void runWithScene(Scene* scene);
  // Exchanges the top of the stack; scenes below stay untouched.
  void replaceScene(Scene* scene, Transition t = Transition::none());
  // Exchanges the whole stack for one scene: suspended scenes below are released.
  void replaceAllScenes(Scene* scene, Transition t = Transition::none());
  // Runs `scene` above the current one, which is suspended.
  void pushScene(Scene* scene);
  // Removes the top; the scene below resumes where it was suspended.
  void popScene();
  void end();
  bool hasEnded() const { return ended_; }
  Scene* getRunningScene() const { return running_; }
  const std::vector<Scene*>& getSceneStack() const { return stack_; }
  bool isInTransition() const { return transitionIn_ != nullptr; }
  // The transition being drawn: its kind and length, the scenes it goes from and to, and
  // the game time it has run (the frame drawn next shows that moment).
  const Transition& transition() const { return transition_; }
  Scene* transitionFrom() const { return transitionOut_; }
  Scene* transitionTo() const { return transitionIn_; }
  double transitionElapsed() const { return transitionElapsed_; }
  // A replace, push or pop asked for in this frame and not yet applied.
  bool sceneChangePending() const { return !stack_.empty() && stack_.back() != running_; }

  // Frame loop.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // One frame: actions, per-frame updates, scheduled methods, scene changes, drawing.
  void step(float dt, bool draw = true);
  void drawScene();
  double getTotalTime() const { return totalTime_; }
  long getFrameCount() const { return frames_; }

  // Input, in view pixels (origin top-left). Nothing reaches a scene during a transition
  // or while the frame loop is stopped; no new finger and no Back key reach a scene that
  // has asked for a scene change in this frame. A finger belongs to the scene that was
  // running when it went down: once another scene runs, none of its moves and not its
  // lift reach anyone.
  void handleTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
  void handleBackKey();

  // Notifications (name, call-back).
  void addObserver(const std::string& name, void* owner, std::function<void()> fn);
  void removeObserver(void* owner);
  void postNotification(const std::string& name);

  // Ends every scene and clears the stack, the scheduler and the actions (start-up of
  // a new run inside one process, as the tests do).
  void reset();

 private:
  void applySceneChange();
  void finishTransition();
  void collectTouchLayers(Node* n, std::vector<RefPtr<Layer>>& out, bool keypad);
  bool inRunningScene(Node* n) const;
  void exitScene(Scene* s, bool release);

  Scheduler scheduler_;
  ActionManager actions_;
  Renderer* renderer_ = nullptr;
  Size frame_{640, 960}, design_{640, 960};
  double interval_ = 1.0 / 60;
  bool projection2D_ = false, stats_ = false;
  std::vector<Scene*> stack_;   // retained
  Scene* running_ = nullptr;    // retained
  Transition pendingTransition_;
  Scene* transitionIn_ = nullptr;   // retained while the transition runs
  Scene* transitionOut_ = nullptr;  // retained while the transition runs
  Transition transition_;
  double transitionElapsed_ = 0;
  bool animating_ = true, ended_ = false;
  // A scene was let go this frame: pictures only it used are dropped after the frame.
  bool sceneReleased_ = false;
  double totalTime_ = 0;
  long frames_ = 0;
  // Counts the scenes that came to run: a finger carries the count of its scene.
  long runningSerial_ = 0;
  struct Finger {
    std::unique_ptr<Touch> touch;
    long scene;
  };
  std::map<int, Finger> touches_;
  struct Observer {
    std::string name;
    void* owner;
    std::function<void()> fn;
  };
  std::vector<Observer> observers_;
};

}  // namespace engine
