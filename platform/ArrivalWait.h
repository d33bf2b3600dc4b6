#pragma once
// A scene whose files are still on their way (the browser fetches most of them while the
// game runs) is built once they are here; until then a short wait takes its place in the
// scene stack: a ring of dots that fill as the files arrive, turning so that it is seen
// to be alive. Then the scene itself replaces the wait, so a pushed scene still pops back
// to the scene below.
#include <functional>
#include <string>

#include "engine/Assets.h"
#include "engine/Layer.h"

namespace platform {

// How much of the files a scene needs has arrived, 0 to 1 (1: every one).
using ArrivalQuery = std::function<double(const std::string& scene)>;

// The hook for engine::assets::setSceneArrival: the scene at once when its files are here,
// else the wait.
engine::assets::SceneArrival waitForFiles(ArrivalQuery arrived);

class ArrivalWait : public engine::Layer {
 public:
  static constexpr int kDots = 12;
  static constexpr float kRadius = 70, kDot = 18;

  ArrivalWait(std::string scene, engine::assets::SceneFactory build, ArrivalQuery arrived);
  const std::string& sceneName() const { return scene_; }
  // The share of dots filled: what has arrived when last looked.
  double shown() const { return arrived_; }
  void update(float dt) override;
  void draw(engine::Renderer& r, const engine::Affine& transform) override;

 private:
  std::string scene_;
  engine::assets::SceneFactory build_;
  ArrivalQuery query_;
  double arrived_ = 0;
  float turned_ = 0;  // seconds of turning
  bool done_ = false;
};

}  // namespace platform
