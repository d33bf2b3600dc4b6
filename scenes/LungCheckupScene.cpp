#include "scenes/LungCheckupScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* LungCheckupScene::scene() { return frame::createScene<LungCheckupScene>("LungCheckupScene"); }

bool LungCheckupScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void LungCheckupScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
