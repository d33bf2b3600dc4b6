#include "scenes/AnimationScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* AnimationScene::scene() { return frame::createScene<AnimationScene>("AnimationScene"); }

bool AnimationScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void AnimationScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
