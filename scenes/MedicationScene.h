#pragma once
// Still to be built: an empty scene whose Back key goes to the map.
#include "shared/Placeholder.h"
#include "scenes/SelectionScene.h"

class MedicationScene : public frame::Placeholder<MedicationScene> {
 public:
  static constexpr const char* kName = "MedicationScene";
  static void back() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
};
