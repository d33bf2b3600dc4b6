#include "scenes/EarScene.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

// Effect ids of the looping rub and water sounds, so that any way out can stop them.
static unsigned dirtsound = 0;
static unsigned watersound = 0;

namespace {
// The picker's blink when it closes on a germ: the closed picture shows for 1 s.
constexpr int kBlinkTag = 0x626c;

// The picker's trip to the tray, stopped when it is taken again (its blink goes on).
constexpr int kHomeTag = 0x686f;

void pickerHomeTrip(Node* n, Vec2 home) {
  FiniteActionPtr trip = moveTo(0.5f, home);
  trip->setTag(kHomeTag);
  n->runAction(trip);
}

void blink(Node* n, int from, int to) {
  n->stopActionByTag(kBlinkTag);
  n->setOpacity(from);
  FiniteActionPtr back = sequence({delayTime(1), fadeTo(0, to)});
  back->setTag(kBlinkTag);
  n->runAction(back);
}
}  // namespace

Scene* EarScene::scene() { return frame::createScene<EarScene>("EarScene"); }

EarScene::~EarScene() = default;

bool EarScene::init() {
  if (!Layer::init()) return false;
  runAction(sequence({delayTime(1), callFunc([this] { showAd(); })}));
  MainScene::thinkcount = 1;
  screenSize = Director::instance().getWinSize();
  buildLayout();
  startGermWander();
  taskCompletionParticle();
  waterActive = true;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void EarScene::showAd() { frame::showAd("mid"); }

void EarScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

void EarScene::after(float seconds, void (EarScene::*step)()) {
  runAction(sequence({delayTime(seconds), callFunc([this, step] { (this->*step)(); })}));
}

// One bubble node serves every pickup: its picture changes and it grows in again, so
// a shrink still running from the last release cannot undo the new one.
void EarScene::showThinking(int count) {
  char name[32];
  std::snprintf(name, sizeof name, "thinkings/%d.png", count);
  thinkingBubble->stopAllActions();
  thinkingBubble->setTexture(name);
  thinkingBubble->setPosition(at(0.8375f, 0.827083f));
  thinkingBubble->setVisible(true);
  thinkingBubble->setScale(0);
  thinkingBubble->runAction(scaleTo(0.3f, 1));
}

engine::Animation* EarScene::Animation(const char* format, int count, float delay) {
  std::vector<SpriteFrame> frames;
  for (int i = 1; i <= count; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, format ? format : "", i);
    frames.push_back(SpriteFrameCache::instance().getSpriteFrame(name));
  }
  return engine::Animation::create(std::move(frames), delay);
}

// ---------------------------------------------------------------- input

void EarScene::onTouchesBegan(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  if (doneButton->isVisible() && touch::hit(doneButton, p)) {
    audio().playEffect("sounds/btn_click.wav");
    leave();
    frame::popSelf(this);
    return;
  }
  if (water.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    showThinking(MainScene::thinkcount);
  }
  if (cleaner.grab(p)) {
    toolProbe->setScale(0.7f);
    frame::stopLoop(dirtsound);  // a second press never leaves a loop behind
    dirtsound = audio().playEffect("sounds/cotton rub.mp3", true);
    showThinking(MainScene::thinkcount);
  }
  if (laser.grab(p)) {
    laser.takeInHand();
    showThinking(MainScene::thinkcount);
  }
  if (picker.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    pickerTool->stopActionByTag(kHomeTag);  // its trip home, not its blink
    pickerTool->setScale(1);
    showThinking(MainScene::thinkcount);
  }
  if (cream.grab(p)) {
    audio().playEffect("sounds/btn_click.wav");
    cream.takeInHand();
    showThinking(MainScene::thinkcount);
  }
}

void EarScene::onTouchesMoved(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  pourWater(p);
  rubCleaner(p);
  burnPimples(p);
  pickGerms(p);
  creamSpots(p);
}

// The water in the ear: the cleaner's step opens 2.5 s later.
void EarScene::pourWater(Vec2 p) {
  if (water.move(p, waterSprite) != skin::Tool::Drag::placed) return;
  audio().playEffect("sounds/btn_click.wav");
  waterSprite->runAction(animate(Animation("%d.png", 5, 0.5f)));
  waterActive = false;
  waterTool->setPosition(p + Vec2(0, 110));
  waterTool->runAction(moveBy(2.5f, {0, -100}));
  frame::stopLoop(watersound);
  watersound = audio().playEffect("sounds/drink.wav", true);
  after(2.5f, &EarScene::flagCleaner);
}

// The last patch gone: the laser's step opens 1 s later.
void EarScene::rubCleaner(Vec2 p) {
  if (cleaner.move(p) == skin::Tool::Drag::notHeld) return;
  bar.begin();
  std::vector<Sprite*> cleared;
  // The cotton rubs the patches it lies on, or else the one whose touch area it is in, so
  // a rub a little off its patch neither misses it nor wears at the next one.
  std::vector<bool> rubbed = touch::reached(toolProbe, {dirtPieces.begin(), dirtPieces.end()});
  for (size_t i = 0; i < dirtPieces.size(); ++i) {
    Sprite* patch = dirtPieces[i];
    if (rubbed[i] && patch->getOpacity() != 0) {
      patch->setOpacity(patch->getOpacity() - 5);
      bar.add(cleaner.barStep);
    }
    if (patch->getOpacity() == 0) {
      frame::burstAt(completionBurst, patch->getPosition());
      cleared.push_back(patch);
    }
  }
  skin::removeItems(dirtPieces, cleared);
  if (!dirtPieces.empty()) return;
  frame::stopLoop(dirtsound);
  audio().stopAllEffects();
  bar.end();
  cleanerActive = false;
  cleanerTool->runAction(moveTo(0.5f, cleanerHome()));
  after(1, &EarScene::flagLazer);
}

// The last pimple burned: the picker's step opens 1.5 s later.
void EarScene::burnPimples(Vec2 p) {
  if (laser.move(p) == skin::Tool::Drag::notHeld) return;
  for (Sprite* pimple : laser.burn(pimples, bar)) pimple->setTag(100);
  if (!pimples.empty()) return;
  laserActive = false;
  bar.end();
  laser.retire();
  after(1.5f, &EarScene::flagPicker);
}

// The last germ caught: the cream's step opens 1 s later.
void EarScene::pickGerms(Vec2 p) {
  if (picker.move(p) == skin::Tool::Drag::notHeld) return;
  pickerClosed->setPosition(p);
  bar.begin();
  std::vector<Sprite*> caught = picker.itemsMetByProbe(germs);
  for (Sprite* germ : caught) {
    germ->setTag(100);
    audio().playEffect("sounds/btn_click.wav");
    germ->stopAllActions();
    bar.add(picker.barStep);
    blink(pickerTool, 0, 255);
    blink(pickerClosed, 255, 0);
    frame::burstAt(completionBurst, germ->getPosition());
    germ->runAction(fadeOut(0.4f));
  }
  skin::removeItems(germs, caught);
  if (!germs.empty() || caught.empty()) return;
  bar.end();
  pickerActive = false;
  pickerHomeTrip(pickerTool, pickerHome());
  after(1, &EarScene::flagCream1);
}

// Each spot opens the cream again 0.6 s later; the last, the next button 1.5 s later.
void EarScene::creamSpots(Vec2 p) {
  if (cream.move(p) == skin::Tool::Drag::notHeld) return;
  std::vector<Sprite*> treated = cream.smear(sorePieces, bar, completionBurst);
  if (treated.empty()) return;
  for (Sprite* spot : treated) spot->setTag(100);
  creamActive = false;
  after(0.6f, &EarScene::flagCream);
  if (!sorePieces.empty()) return;
  bar.end();
  for (Sprite* well : {healedEar, patientWell}) well->runAction(sequence({delayTime(0.3f), fadeTo(1.2f, 255)}));
  after(1.5f, &EarScene::showNext);
}

void EarScene::onTouchesEnded(const Touches&) {
  if (leaving) return;
  thinkingBubble->stopAllActions();
  thinkingBubble->runAction(scaleTo(0.3f, 0));
  water.release();
  if (cleaner.held()) frame::stopLoop(dirtsound);
  cleaner.release();
  laser.release();
  if (picker.release()) {
    if (pickerActive) pickerHomeTrip(pickerTool, pickerHome());
    pickerClosed->stopActionByTag(kBlinkTag);
    pickerClosed->setOpacity(0);
  }
  cream.release();
}

// ---------------------------------------------------------------- steps

// Step 2 opens: the cleaner, on the five dirt patches.
void EarScene::flagCleaner() {
  ++MainScene::thinkcount;
  frame::stopLoop(watersound);
  audio().stopAllEffects();
  frame::burstAt(completionBurst, waterSprite->getPosition());
  cleanerTool->setOpacity(255);
  waterTool->setOpacity(100);
  waterSprite->setVisible(false);
  cleanerActive = true;
  waterTool->stopAllActions();
  waterTool->runAction(moveTo(0.5f, waterHome()));
}

// Step 3 opens: the laser, on the six pimples.
void EarScene::flagLazer() {
  ++MainScene::thinkcount;
  audio().playEffect("sounds/i need to put some laser light.wav");
  cleanerTool->setOpacity(100);
  laserTool->setOpacity(255);
  laserActive = true;
}

// Step 4 opens: the picker, on the four germs.
void EarScene::flagPicker() {
  ++MainScene::thinkcount;
  runAction(sequence({delayTime(0.7f), callFunc([] { germsound(); })}));
  audio().playEffect("sounds/aw germs.wav");
  pickerTool->setOpacity(255);
  laserTool->setOpacity(100);
  pickerActive = true;
}

void EarScene::germsound() { audio().playEffect("sounds/aww need to kill them.wav"); }

// Step 5 opens: the cream, on the six sore spots.
void EarScene::flagCream1() {
  ++MainScene::thinkcount;
  audio().playEffect("sounds/let me apply some empty septic cream.wav");
  creamActive = true;
  creamTool->setOpacity(255);
  // The last catch's blink would otherwise bring the picker back to full opacity.
  pickerTool->stopActionByTag(kBlinkTag);
  pickerClosed->stopActionByTag(kBlinkTag);
  pickerClosed->setOpacity(0);
  pickerTool->setOpacity(100);
}

// Opens the cream again for the next spot; once the last spot is treated it stays closed.
void EarScene::flagCream() {
  if (!sorePieces.empty()) creamActive = true;
}

// Opens the way out: the next button, which returns to the dialogue.
void EarScene::showNext() {
  creamTool->setOpacity(100);
  doneButton->setVisible(true);
  frame::pointAt(hintHand, doneButton->getPosition());
}

// ---------------------------------------------------------------- exits

void EarScene::stopLoops() {
  frame::stopLoop(dirtsound);
  frame::stopLoop(watersound);
}

// Steps still due must not run in a scene on its way out.
void EarScene::leave() {
  leaving = true;
  stopLoops();
  stopAllActions();
}

void EarScene::onExit() {
  stopLoops();
  MainScene::onExit();
}

void EarScene::onKeyBack() {
  if (leaving) return;
  leave();
  frame::leaveTo(SelectionScene::scene(), frame::crossFade1());
}
