#pragma once
// Placeholder until this scene is built: it returns at once to the scene below.
#include "scenes/MainScene.h"
#include "shared/Progress.h"

class CheckupScene : public MainScene {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onTouchesBegan(const engine::Touches&) override {}
  void onTouchesMoved(const engine::Touches&) override {}
  void onTouchesEnded(const engine::Touches&) override {}
  void onKeyBack() override;
  engine::Size screenSize;
};
