// The dress-up room's layout: panel, doctor, buttons, the two lists and the bursts.
// Pictures at the same z draw in the order they are added: the doctor comes between the
// panel and the buttons. The fractions are single-precision values, as the places have
// always been computed.
#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/DressUpScene.h"
#include "shared/DoctorFigure.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using S = DressUpScene;

const frame::Layout<DressUpScene> DressUpScene::behindDoctor{"DressUpScene behind the doctor", {
    {&S::background, "doctor dressup/bg-1.png", frac(0.5, 0.5)},
    // Waiting 300 points beyond its place flush with the right edge.
    {&S::dressPanel, "doctor dressup/grid.png", frac(1, 0.5), {.offset = {300, 0}, .sizeShift = {-0.5f, 0}}},
}};

const frame::Layout<DressUpScene> DressUpScene::buttons{"DressUpScene buttons", {
    {&S::capButton, "doctor dressup/cap-btn.png", frac(0.09974f, 0.686523f), {.scale = 0}},
    {&S::coatButton, "doctor dressup/coat-btn.png", frac(0.09974f, 0.524f), {.scale = 0}},
    {&S::tickButton, "common/btn_next.png", frac(1, 0.106523f), {.z = 10, .visible = false, .sizeShift = {-0.5f, 0}}},
}};

bool DressUpScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  const Size& s = screenSize;

  frame::place(*this, this, s, behindDoctor);
  // The doctor, without a cap, in the entry coat.
  frame::buildDoctorFigure(this, frame::roomDoctorPlacement(s), 1, 0)
      .keepIn(*this, {.body = &S::body, .head = &S::doctorHead, .eyesClosed = &S::eyesClosed, .hair = &S::hair,
                      .shoes = &S::shoes, .trousers = &S::trousers, .coat = &S::entryCoat});
  frame::place(*this, this, s, buttons);
  coatItems.reserve(12);
  capItems.reserve(12);
  coatList = buildList(1.1f * s.height, "doctor dressup/coat/grid/", coatItems, coatItemHomes);
  capList = buildList(0.8f * s.height, "doctor dressup/caps/", capItems, capItemHomes);

  // The panel slides in; the list buttons grow in, and the cap button's arrival makes
  // both answer; the tick, once shown, pulses.
  const Vec2 panelHome(s.width - dressPanel->getContentSize().width / 2, 0.5f * s.height);
  dressPanel->runAction(sequence({delayTime(1.5f), easeBackOut(moveTo(0.5f, panelHome))}));
  capButton->runAction(
      sequence({delayTime(1.0f), easeBackInOut(scaleTo(0.2f, 1.0f)), callFunc([this] { playOn(); })}));
  coatButton->runAction(sequence({delayTime(0.5f), easeBackInOut(scaleTo(0.2f, 1.0f))}));
  tickButton->runAction(repeatForever(sequence(
      {scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), delayTime(1.0f)})));

  buttonsReady = false;
  idleCue = frame::IdleCue::attach(this, [this] { return nextTouch(); });
  showParticle();
  createStarParticle();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

ScrollView* DressUpScene::buildList(float contentHeight, const char* folder, std::vector<RefPtr<Sprite>>& items,
                                    std::vector<Vec2>& homes) {
  const Size panel = dressPanel->getContentSize();
  ScrollView* list = ScrollView::create(Size(panel.width + 125, panel.height - 35));
  list->setPosition(-0.62f * panel.width + 20, 0.07f * panel.height - 20);
  list->setContentSize(Size(0.2f * screenSize.width, contentHeight));
  list->setTouchEnabled(true);
  list->setVisible(false);
  dressPanel->addChild(list, 12);

  // Stacked upwards, 80 points apart, each standing on its place so that the first one
  // shows whole above the view's bottom edge.
  float y = 0.01f * screenSize.height;
  for (int n = 1; n <= 5; ++n) {
    Sprite* item = Sprite::create(folder + std::to_string(n) + ".png");
    item->setAnchorPoint({0.5f, 0});
    if (n > 1) y += items.back()->getContentSize().height + 80;
    Vec2 home(0.1f * screenSize.width, y);
    item->setPosition(home);
    item->setTag(n);
    list->getContainer()->addChild(item, 0);
    items.emplace_back(item);
    homes.push_back(home);
  }
  return list;
}

void DressUpScene::showParticle() {
  chooseBurst = ParticleSystem::create("star.plist");
  chooseBurst->setPosition(frame::at(screenSize, 0.5f, 0.5f));
  chooseBurst->setScale(1.0f);
  chooseBurst->setLife(0);
  chooseBurst->setGravity({0, -400});
  addChild(chooseBurst, 100);
  chooseBurst->stopSystem();
}

void DressUpScene::createStarParticle() { starBurst = frame::dressUpStarParticle(this); }
