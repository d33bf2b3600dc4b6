#include "scenes/CheckupScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* CheckupScene::scene() { return frame::createScene<CheckupScene>("CheckupScene"); }

bool CheckupScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void CheckupScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
