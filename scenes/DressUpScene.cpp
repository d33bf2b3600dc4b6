#include "scenes/DressUpScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* DressUpScene::scene() { return frame::createScene<DressUpScene>("DressUpScene"); }

bool DressUpScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void DressUpScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
