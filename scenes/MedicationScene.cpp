#include "scenes/MedicationScene.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "scenes/LastScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {
// Tag of the tilt and straightening of a medicine, so that one replaces the other.
constexpr int kTurnAction = 7;

void turnTo(Node* medicine, float degrees) {
  medicine->stopActionByTag(kTurnAction);
  medicine->runAction(rotateTo(0.2f, degrees))->setTag(kTurnAction);
}

// The touch of `finger` in the event, or null.
const Touch* fingerIn(const Touches& touches, int finger) {
  auto it = std::find_if(touches.begin(), touches.end(), [finger](const Touch* t) { return t->getId() == finger; });
  return it == touches.end() ? nullptr : *it;
}
}  // namespace

Scene* MedicationScene::scene() { return frame::createScene<MedicationScene>("MedicationScene"); }

MedicationScene::~MedicationScene() = default;

Sprite* MedicationScene::card(int k) const {
  Sprite* cards[3] = {orderCard1, orderCard2, orderCard3};
  return cards[k - 1];
}

Sprite* MedicationScene::cardTick(int k) const {
  Sprite* ticks[3] = {cardTick1, cardTick2, cardTick3};
  return ticks[k - 1];
}

int& MedicationScene::cardNext(int k) {
  int* next[3] = {&card1Next, &card2Next, &card3Next};
  return *next[k - 1];
}

bool MedicationScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  medicines.reserve(9);
  orderHints.reserve(9);
  buildLayout();
  createStarParticle();
  card1Next = 1;
  card2Next = 6;
  card3Next = 8;

  const Size& s = screenSize;
  nextSceneButton = Sprite::create("common/btn_next.png");
  nextSceneButton->setPosition(s.width - nextSceneButton->getContentSize().width / 2, 0.886523f * s.height);
  nextSceneButton->setVisible(false);
  addChild(nextSceneButton, 10);
  nextSceneButton->runAction(repeatForever(
      sequence({scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1.0f), delayTime(1.0f)})));

  const Vec2 handRest = dragHand->getPosition();
  runAction(sequence({delayTime(2.5f), callFunc([this] { handstart(); })}));
  dragHand->runAction(repeatForever(sequence({moveTo(0.8f, frame::at(s, 0.094531f, 0.55f)), moveTo(0.2f, handRest)})));

  pickEnabled = false;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void MedicationScene::createStarParticle() { starBurst = frame::dressUpStarParticle(this); }

// Shows the hand that points the way from the medicines to the cards.
void MedicationScene::handstart() { dragHand->setVisible(true); }

// A medicine back at its place: picking opens again.
void MedicationScene::setmedicine() { openPicking(); }

// Opens the picking again, or, with every card complete, the next button.
void MedicationScene::playOn() {
  audio().playEffect("sounds/sparkle.mp3");
  if (card1Next == 0 && card2Next == 0 && card3Next == 0) {
    nextSceneButton->setVisible(true);
    return;
  }
  openPicking();
}

// A child's press a moment before a card has finished turning is not lost.
void MedicationScene::openPicking() {
  pickEnabled = true;
  EarlyPress early = earlyPress;
  earlyPress.down = false;
  if (!early.down || holding || Director::instance().getTotalTime() - early.time > kEarlyPress) return;
  if (Sprite* medicine = medicineAt(early.at)) take(medicine, early.finger);
}

// ---------------------------------------------------------------- input

Sprite* MedicationScene::medicineAt(Vec2 p) const {
  // The one on top first.
  std::vector<const Node*> open;
  for (auto it = medicines.rbegin(); it != medicines.rend(); ++it)
    open.push_back((*it)->getTag() != kGiven ? it->get() : nullptr);
  const int top = touch::pick(open, p);
  return top < 0 ? nullptr : medicines[medicines.size() - 1 - top].get();
}

void MedicationScene::onTouchesBegan(const Touches& touches) {
  if (leaving || touches.empty()) return;
  Vec2 p = frame::touchPoint(touches);
  if (nextSceneButton->isVisible() && touch::hit(nextSceneButton, p)) {
    progress::set(keys::alldone, 1);
    goTo(LastScene::scene());
    return;
  }
  // While a medicine is held, other fingers pick nothing: the held one keeps its home.
  if (holding) return;
  const int finger = touches.front()->getId();
  if (!pickEnabled) {
    earlyPress = {true, finger, p, Director::instance().getTotalTime()};
    return;
  }
  // Of overlapping medicines only the one on top (the highest tag) reacts and is held.
  if (Sprite* medicine = medicineAt(p)) take(medicine, finger);
}

void MedicationScene::take(Sprite* medicine, int finger) {
  audio().playEffect("sounds/click.mp3");
  turnTo(medicine, -5);
  heldMedicine = medicine;
  heldHome = medicine->getPosition();
  heldFinger = finger;
  holding = true;
}

int MedicationScene::cardTaking(Sprite* medicine) {
  const int t = medicine->getTag();
  for (int k = 1; k <= 3; ++k) {
    const CardRule& rule = kCards[k - 1];
    if (t >= rule.first && t <= rule.last && t == cardNext(k) && touch::meet(medicine, card(k))) return k;
  }
  return 0;
}

void MedicationScene::onTouchesMoved(const Touches& touches) {
  if (!holding || leaving) return;
  const Touch* finger = fingerIn(touches, heldFinger);
  if (!finger) return;
  heldMedicine->setPosition(Director::instance().convertToGL(finger->getLocationInView()));
  // A medicine over the wrong card, or not the one a card wants next, is carried along.
  if (int k = cardTaking(heldMedicine)) deliver(heldMedicine, k);
}

void MedicationScene::onTouchesEnded(const Touches& touches) {
  if (earlyPress.down && fingerIn(touches, earlyPress.finger)) earlyPress.down = false;
  if (!holding || !fingerIn(touches, heldFinger)) return;
  pickEnabled = false;
  holding = false;
  turnTo(heldMedicine, 0);
  heldMedicine->runAction(sequence({easeBackIn(moveTo(0.5f, heldHome)), callFunc([this] { setmedicine(); })}));
}

// ---------------------------------------------------------------- steps

// A medicine on the card that wants it: picking closes until the card has moved on.
void MedicationScene::deliver(Sprite* medicine, int k) {
  const int given = medicine->getTag();
  dragHand->setVisible(false);
  turnTo(medicine, 0);
  audio().playEffect("sounds/sparkle.mp3");
  medicine->setTag(kGiven);
  pickEnabled = false;
  holding = false;
  medicine->runAction(moveTo(0.5f, card(k)->getPosition()));
  medicine->runAction(scaleTo(0.5f, 0));
  advanceCard(k, given);
}

// The card's hint moves on to its next medicine, and picking opens 1 s later; or the card is complete.
void MedicationScene::advanceCard(int k, int given) {
  const int* order = kCards[k - 1].order;
  const int at = static_cast<int>(std::find(order, order + 3, given) - order);
  const int next = at + 1 < 3 ? order[at + 1] : 0;
  cardNext(k) = next;
  orderHints[given - 1]->runAction(fadeOut(0.5f));
  if (next == 0) {
    completeCard(k);
    return;
  }
  orderHints[next - 1]->runAction(sequence({delayTime(0.5f), fadeIn(0.5f), callFunc([this] { playOn(); })}));
}

// A full card spins and shows its tick; picking (or the next button) opens 1.6 s later.
// Four full turns forwards (two half turns each, so every turn keeps the direction).
void MedicationScene::completeCard(int k) {
  Sprite* done = card(k);
  done->runAction(sequence({delayTime(0.5f), repeat(sequence({rotateBy(0.1f, 180), rotateBy(0.1f, 180)}), 4),
                            scaleTo(0.2f, 0.9f), scaleTo(0.1f, 0.8f)}));
  cardTick(k)->runAction(sequence({delayTime(1.1f), fadeIn(0.5f), callFunc([this] { playOn(); })}));
  frame::playBurstAt(starBurst, done->getPosition());
}

// ---------------------------------------------------------------- exits

void MedicationScene::goTo(Scene* next) {
  leaving = true;
  // Like every exit of the game's last screens, nothing suspended stays below.
  frame::leaveTo(next, frame::fade0());
}

void MedicationScene::onKeyBack() {
  if (leaving) return;
  goTo(SelectionScene::scene());
}
