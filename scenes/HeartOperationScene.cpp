#include "scenes/HeartOperationScene.h"

#include "shared/SceneFrame.h"
#include "scenes/SelectionScene.h"
#include "scenes/BodyCutScene.h"

using namespace engine;

Scene* HeartOperationScene::scene() { return frame::createScene<HeartOperationScene>("HeartOperationScene"); }

bool HeartOperationScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  runAction(engine::callFunc([] { engine::Director::instance().popScene(); }));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void HeartOperationScene::onKeyBack() { frame::replaceWith(BodyCutScene::scene(), frame::crossFade1()); }

// Kept linking until the operation is built: the incision already leads here.
HeartOperationScene::~HeartOperationScene() = default;
void HeartOperationScene::onTouchesBegan(const Touches&) {}
void HeartOperationScene::onTouchesMoved(const Touches&) {}
void HeartOperationScene::onTouchesEnded(const Touches&) {}
