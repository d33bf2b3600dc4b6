#pragma once
// The selection map (being built): for now an empty hub whose Back key returns to the title.
#include "engine/Layer.h"
#include "shared/Progress.h"

class SelectionScene : public engine::Layer, public SelectionStatics {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onKeyBack() override;
  engine::Size screenSize;
};
