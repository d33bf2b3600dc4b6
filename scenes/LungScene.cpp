#include "scenes/LungScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"
#include "scenes/BodyCutScene.h"
#include "scenes/StichingScene.h"

using namespace engine;

Scene* LungScene::scene() { return frame::createScene<LungScene>("LungScene"); }

bool LungScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { frame::replaceWith(StichingScene::scene(), frame::fade0()); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void LungScene::onKeyBack() { frame::replaceWith(BodyCutScene::scene(), frame::crossFade1()); }
