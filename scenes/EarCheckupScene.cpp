#include "scenes/EarCheckupScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* EarCheckupScene::scene() { return frame::createScene<EarCheckupScene>("EarCheckupScene"); }

bool EarCheckupScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void EarCheckupScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
