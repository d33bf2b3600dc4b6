#include "scenes/SelectionScene.h"

#include "scenes/MainScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

Scene* SelectionScene::scene() { return frame::createScene<SelectionScene>("SelectionScene"); }

bool SelectionScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void SelectionScene::onKeyBack() { frame::leaveTo(MainScene::scene(), frame::fade0()); }
