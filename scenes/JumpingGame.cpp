#include "scenes/JumpingGame.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* JumpingGame::scene() { return frame::createScene<JumpingGame>("JumpingGame"); }

bool JumpingGame::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void JumpingGame::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::crossFade1()); }
