#pragma once
// Still to be built: hands over at once to the stitching.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"

class LungScene : public frame::Placeholder<LungScene> {
 public:
  static constexpr const char* kName = "LungScene";
  static void handOver() { frame::replaceWith(StichingScene::scene(), frame::fade0()); }
  static void back() { frame::replaceWith(BodyCutScene::scene(), frame::crossFade1()); }
};
