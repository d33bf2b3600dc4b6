#include "scenes/SniperScene.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "scenes/Cases.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

Rect SniperScene::scissorRect;
Sprite* SniperScene::_bg = nullptr;
Sprite* SniperScene::baby = nullptr;
Sprite* SniperScene::_wound1 = nullptr;
Sprite* SniperScene::sniperScope = nullptr;

SniperScene* SniperScene::create() { return frame::createLayer<SniperScene>(); }

SniperScene::~SniperScene() {
  // The statics never outlive the nodes they point to.
  auto forget = [this](Sprite*& s) {
    if (s && s->getParent() == this) s = nullptr;
  };
  forget(_bg);
  forget(baby);
  forget(_wound1);
  forget(sniperScope);
}

Vec2 SniperScene::findingPosition(int selectedPart, Size s) {
  return cases::caseFor(selectedPart).finding.in(s);
}

bool SniperScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  const double w = screenSize.width, h = screenSize.height;
  auto at = [w, h](double a, double b) { return Vec2(static_cast<float>(a * w), static_cast<float>(b * h)); };

  _bg = Sprite::create("move/BG2.png");
  Size bs = _bg->getContentSize();
  _bg->setPosition(bs.width / 2, bs.height / 2);
  addChild(_bg, 0);

  baby = Sprite::create("checkupscene/x-ray/x-ray.png");
  baby->setPosition(at(0.482812, 0.358334));
  addChild(baby, 0);

  sniperScope = Sprite::create("checkupscene/x-ray/sniper scope.png");
  sniperScope->setPosition(at(0.26075, 0.375));
  sniperScope->setAnchorPoint({0.05f, 0.045f});
  sniperScope->setVisible(false);
  addChild(sniperScope, 0);

  scissorRect = Rect(static_cast<float>(0.341875 * w - 5), static_cast<float>(0.802708 * h), 194, 120);

  _wound1 = Sprite::create("checkupscene/x-ray/wound.png");
  _wound1->setPosition(findingPosition(SelectionScene::selectedPart, screenSize));
  addChild(_wound1, 1);

  // Touches reach every layer; this one only listens and never acts on them.
  setTouchEnabled(true);
  return true;
}

void SniperScene::visit(Renderer& r, const Affine& parentTransform) {
  if (!isVisible()) return;
  r.pushClip(scissorRect);
  Layer::visit(r, parentTransform);
  r.popClip();
}
