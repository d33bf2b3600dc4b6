/*
 * Holds a scene's place in the stack until its files have arrived. The hook from waitForFiles
 * either builds the scene at once or returns a plain scene holding an ArrivalWait; that layer asks
 * the query on every update and swaps in the real scene when the answer reaches 1. Drawing uses
 * the share stored by the last update.
 */
#include "platform/ArrivalWait.h"

#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace platform {

using engine::Director;

engine::assets::SceneArrival waitForFiles(ArrivalQuery arrived) {
  return [arrived](const std::string& name, const engine::assets::SceneFactory& build) -> engine::Scene* {
    if (arrived(name) >= 1) return build();
    engine::Scene* scene = engine::Scene::create();
    auto* wait = new ArrivalWait(name, build, arrived);
    wait->autorelease();
    scene->addChild(wait, 0);
    return scene;
  };
}

ArrivalWait::ArrivalWait(std::string scene, engine::assets::SceneFactory build, ArrivalQuery arrived)
    : scene_(std::move(scene)), build_(std::move(build)), query_(std::move(arrived)) {
  setContentSize(Director::instance().getWinSize());
  scheduleUpdate();
}

void ArrivalWait::update(float dt) {
  turned_ += dt;
  arrived_ = query_(scene_);
  if (done_ || arrived_ < 1) return;
  // Only the wait on top of the stack hands over: it is what runs.
  const auto& stack = Director::instance().getSceneStack();
  // A wait covered by another scene keeps its place and tries again on a later update.
  if (stack.empty() || stack.back() != getParent()) return;
  // Set before the switch, so an update arriving during the 0.3 s fade cannot build the scene
  // twice.
  done_ = true;
  Director::instance().replaceScene(build_(), engine::Transition::crossFade(0.3f));
}

void ArrivalWait::draw(engine::Renderer& r, const engine::Affine&) {
  engine::Size win = Director::instance().getWinSize();
  r.fillRect(engine::Rect(0, 0, win.width, win.height), 0x7c, 0xc6, 0xe8, 255);
  // Filled dots count what has arrived; a brighter one runs round once a second.
  int filled = static_cast<int>(std::floor(arrived_ * kDots));
  // After 1.25 s this is 15 % 12, so dot 3.
  int runner = static_cast<int>(std::floor(turned_ * kDots)) % kDots;
  for (int i = 0; i < kDots; ++i) {
    // Angles start at 90 degrees and fall by 30 a dot, reaching 0 at i = 3.
    double a = M_PI / 2 - 2 * M_PI * i / kDots;
    float x = win.width / 2 + kRadius * static_cast<float>(std::cos(a)) - kDot / 2;
    float y = win.height / 2 + kRadius * static_cast<float>(std::sin(a)) - kDot / 2;
    engine::Rect dot(x, y, kDot, kDot);
    if (i == runner)
      r.fillRect(dot, 255, 255, 255, 255);
    else if (i < filled)
      r.fillRect(dot, 0xff, 0xd4, 0x47, 255);
    else
      r.fillRect(dot, 0x2a, 0x6f, 0x91, 255);
  }
}

}  // namespace platform
