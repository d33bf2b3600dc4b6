#include "scenes/FindSpecial.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* FindSpecial::scene() { return frame::createScene<FindSpecial>("FindSpecial"); }

bool FindSpecial::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void FindSpecial::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
