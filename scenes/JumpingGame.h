#pragma once
// Placeholder until this scene is built: an empty screen.
#include "engine/Layer.h"
#include "shared/Progress.h"

class JumpingGame : public engine::Layer, public JumpingGameStatics {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onTouchesBegan(const engine::Touches&) override {}
  void onTouchesMoved(const engine::Touches&) override {}
  void onTouchesEnded(const engine::Touches&) override {}
  void onKeyBack() override;
  engine::Size screenSize;
};
