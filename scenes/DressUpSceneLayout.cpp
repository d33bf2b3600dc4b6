// The dress-up room's layout: doctor, panel, buttons, the two lists and the bursts.
#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/DressUpScene.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;

bool DressUpScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  const Size& s = screenSize;

  background = Sprite::create("doctor dressup/bg-1.png");
  background->setPosition(frame::at(s, 0.5f, 0.5f));
  addChild(background, 0);

  // The panel waits off the right edge, then slides in.
  dressPanel = Sprite::create("doctor dressup/grid.png");
  const Size panel = dressPanel->getContentSize();
  dressPanel->setPosition(s.width - panel.width / 2 + 300, 0.5f * s.height);
  addChild(dressPanel, 0);
  dressPanel->runAction(
      sequence({delayTime(1.5f), easeBackOut(moveTo(0.5f, {s.width - panel.width / 2, 0.5f * s.height}))}));

  // The doctor, without a cap, in the entry coat.
  frame::DoctorPlacement place{frame::at(s, 0.470833f, 0.401367f), frame::at(s, 0.461719f, 0.810547f),
                               frame::at(s, 0.496875f, 0.085938f), frame::at(s, 0.468229f, 0.332031f),
                               frame::at(s, 0.468229f, 0.614258f)};
  frame::DoctorFigure doctor = frame::buildDoctorFigure(this, place, 1, 0);
  body = doctor.body;
  doctorHead = doctor.head;
  eyesClosed = doctor.eyesClosed;
  hair = doctor.hair;
  shoes = doctor.shoes;
  trousers = doctor.trousers;
  entryCoat = doctor.coat;

  // The list buttons grow in; the cap button's arrival makes both answer.
  capButton = Sprite::create("doctor dressup/cap-btn.png");
  capButton->setPosition(frame::at(s, 0.09974f, 0.686523f));
  capButton->setScale(0);
  addChild(capButton, 0);
  capButton->runAction(
      sequence({delayTime(1.0f), easeBackInOut(scaleTo(0.2f, 1.0f)), callFunc([this] { playOn(); })}));
  coatButton = Sprite::create("doctor dressup/coat-btn.png");
  coatButton->setPosition(frame::at(s, 0.09974f, 0.524f));
  coatButton->setScale(0);
  addChild(coatButton, 0);
  coatButton->runAction(sequence({delayTime(0.5f), easeBackInOut(scaleTo(0.2f, 1.0f))}));

  coatItems.reserve(12);
  capItems.reserve(12);
  coatList = buildList(1.1f * s.height, "doctor dressup/coat/grid/", coatItems, coatItemHomes);
  capList = buildList(0.8f * s.height, "doctor dressup/caps/", capItems, capItemHomes);

  tickButton = Sprite::create("common/btn_next.png");
  tickButton->setPosition(s.width - tickButton->getContentSize().width / 2, 0.106523f * s.height);
  tickButton->setVisible(false);
  addChild(tickButton, 10);
  tickButton->runAction(repeatForever(sequence(
      {scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), delayTime(1.0f)})));

  buttonsReady = false;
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

  // Stacked upwards, 80 points apart.
  float y = 0.01f * screenSize.height;
  for (int n = 1; n <= 5; ++n) {
    Sprite* item = Sprite::create(folder + std::to_string(n) + ".png");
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
