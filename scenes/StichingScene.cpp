#include "scenes/StichingScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* StichingScene::scene() { return frame::createScene<StichingScene>("StichingScene"); }

bool StichingScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void StichingScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
