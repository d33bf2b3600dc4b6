#include "scenes/HitMiniGame.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* HitMiniGame::scene() { return frame::createScene<HitMiniGame>("HitMiniGame"); }

bool HitMiniGame::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void HitMiniGame::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
