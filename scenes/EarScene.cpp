#include "scenes/EarScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* EarScene::scene() { return frame::createScene<EarScene>("EarScene"); }

bool EarScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void EarScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
