#pragma once
// Still to be built: returns at once to the dialogue below.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class EarScene : public frame::Placeholder<EarScene> {
 public:
  static constexpr const char* kName = "EarScene";
  static void handOver() { frame::popNow(); }
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
};
