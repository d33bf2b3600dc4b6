#pragma once
// Still to be built: an empty scene whose Back key goes to the map.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class HitMiniGame : public frame::Placeholder<HitMiniGame> {
 public:
  static constexpr const char* kName = "HitMiniGame";
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
};
