#include "scenes/BodyCutScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"

using namespace engine;

Scene* BodyCutScene::scene() { return frame::createScene<BodyCutScene>("BodyCutScene"); }

bool BodyCutScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void BodyCutScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
