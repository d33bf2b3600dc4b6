#pragma once
// Still to be built: returns at once to the dialogue below.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class LungCheckupScene : public frame::Placeholder<LungCheckupScene> {
 public:
  static constexpr const char* kName = "LungCheckupScene";
  static void handOver() { frame::popNow(); }
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
};
