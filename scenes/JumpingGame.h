#pragma once
// Still to be built: an empty scene whose Back key goes to the map.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class JumpingGame : public frame::Placeholder<JumpingGame> {
 public:
  static constexpr const char* kName = "JumpingGame";
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
};
