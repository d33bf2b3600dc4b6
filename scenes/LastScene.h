#pragma once
// Still to be built: an empty scene whose Back key goes to the map.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class LastScene : public frame::Placeholder<LastScene> {
 public:
  static constexpr const char* kName = "LastScene";
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
};
