#include "scenes/LastScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* LastScene::scene() { return frame::createScene<LastScene>("LastScene"); }

bool LastScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void LastScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
