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

const frame::Layout<SniperScene> SniperScene::layout{"SniperScene", {
    // Placed from its own size at set-up: its lower-left corner on the layer's origin.
    {&SniperScene::background, "move/BG2.png", frame::pt(0, 0)},
    {&SniperScene::xrayPicture, "checkupscene/x-ray/x-ray.png", frame::frac(0.482812, 0.358334)},
    {&SniperScene::scopePicture, "checkupscene/x-ray/sniper scope.png", frame::frac(0.26075, 0.375),
     {.anchor = {0.05f, 0.045f}, .visible = false}},
    // Placed by the case at set-up.
    {&SniperScene::findingMarker, "checkupscene/x-ray/wound.png", frame::pt(0, 0), {.z = 1}},
}};

bool SniperScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  frame::place(*this, this, screenSize, layout);
  Size bs = background->getContentSize();
  background->setPosition(bs.width / 2, bs.height / 2);
  _bg = background;
  baby = xrayPicture;
  sniperScope = scopePicture;

  scissorRect = Rect(static_cast<float>(0.341875 * screenSize.width - 5),
                     static_cast<float>(0.802708 * screenSize.height), 194, 120);

  _wound1 = findingMarker;
  _wound1->setPosition(findingPosition(SelectionScene::selectedPart, screenSize));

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
