#include "scenes/MedicationScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* MedicationScene::scene() { return frame::createScene<MedicationScene>("MedicationScene"); }

bool MedicationScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void MedicationScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
