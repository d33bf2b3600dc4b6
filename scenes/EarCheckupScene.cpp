#include "scenes/EarCheckupScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/ExamLinks.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"

using namespace engine;

Scene* EarCheckupScene::scene() { return frame::createScene<EarCheckupScene>("EarCheckupScene"); }

bool EarCheckupScene::init() {
  if (!Layer::init()) return false;
  openExam(this, examLinks());
  buildLayout();
  xrayGrabNeedsStep(false);
  // The thermometer can be used at once.
  thermoStep = true;
  readyExam();
  return true;
}

// ---------------------------------------------------------------- step functions

// Opens the light step when the thermometer's reading has gone.
void EarCheckupScene::flagStetho() {
  openStep({.flag = &lightStep, .voice = "sounds/drag the light  2.wav", .offer = earLight, .greyOut = thermometer,
            .ringsTo = at(0.284636, 0.550196)});
  thermometer->runAction(moveTo(0.5f, at(0.103125, 0.140625)));
  showRings(true);  // no tray pick shows them for the light
}

// Opens the ear-drops step 2.5 s after the light lands; the rings stay at the ear.
void EarCheckupScene::flagEcg() {
  openStep({.flag = &dropperStep, .voice = "sounds/aw time to put some ear drops  2.wav", .offer = dropper,
            .greyOut = earLight, .barOut = true});
}

// Opens the pause before the drip, right after the drops.
void EarCheckupScene::showHeart() { after(targetRingA, 3, &EarCheckupScene::flagDrip); }

// Opens the drip step 3 s after the drops.
void EarCheckupScene::flagDrip() {
  openStep({.flag = &dripStep, .voice = "sounds/give some saline.wav", .offer = trayTool4, .greyOut = dropper,
            .ringsTo = at(0.650782, 0.203191)});
}

// Opens the oxygen step when the drip is in.
void EarCheckupScene::flagOxygen() {
  openStep({.flag = &maskStep, .voice = "sounds/let me put the oxygen mask.wav", .offer = trayTool5,
            .ringsTo = at(0.44323, 0.477476)});
}

// ---------------------------------------------------------------- touch-down

bool EarCheckupScene::grabLight(Vec2 p) {
  if (!grabFromTray(lightTool, p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  calmFace();
  painFace();
  frame::trayStill(earLight);  // also ends a glide back to the tray
  return true;
}

void EarCheckupScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  grabXray(p);
  tapFinish(p);
  grabThermometer(p);
  grabLight(p);
  // Drops in a sore ear sting a little: while the dropper is held the pain face says "ouch".
  if (takeAnywhere(dropperTool)) facePain->setTexture("checkupscene/character/ouch.png");
  takeAnywhere(dripTool);
  pickAndTake(maskTool, p);
}

// ---------------------------------------------------------------- touch-move

bool EarCheckupScene::placeLight(Vec2 p) {
  if (!reachesRing(lightTool, p)) return false;
  barSlideIn();
  fill(2.5f);
  // The light goes into the ear: hidden while the lit ear shows, then back to the tray.
  earLight->runAction(sequence({delayTime(0), fadeOut(0), moveTo(0, earGlow->getPosition()), delayTime(2),
                                fadeIn(0), moveTo(0.5f, lightTool.home)}));
  earGlow->runAction(sequence({delayTime(0.2f), fadeIn(0), delayTime(2), fadeOut(0)}));
  after(earLight, 2.5f, &EarCheckupScene::flagEcg);
  audio().playEffect("sounds/hmm i can see inside now.wav");
  return true;
}

bool EarCheckupScene::placeDropper(Vec2 p) {
  if (!reachesRing(dropperTool, p)) return false;
  // It flies over the ear, tilts its nozzle in, lets one drop fall and comes back.
  dropper->runAction(moveTo(1, at(0.198958, 0.605304)));
  dropper->runAction(
      sequence({rotateTo(1, -45), delayTime(1.5f), rotateTo(0.4f, 0), moveTo(0.5f, dropperTool.home)}));
  earDrop->runAction(sequence({delayTime(1), scaleTo(0.2f, 1), delayTime(0.2f), fadeOut(0.2f)}));
  after(earLight, 0, &EarCheckupScene::showHeart);
  return true;
}

void EarCheckupScene::onTouchesMoved(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  dragXray(p);
  dragThermometer(p);
  placeLight(p);
  placeDropper(p);
  dragDrip(p, trayTool4);
  dragMask(p);
}

// ---------------------------------------------------------------- touch-up

void EarCheckupScene::onTouchesEnded(const Touches&) {
  releaseXray();
  letGo(thermoTool);
  letGo(dripTool);
  letGo(maskTool);
  if (letGo(dropperTool)) facePain->setTexture("checkupscene/character/painfull.png");
  letGo(lightTool);
}

void EarCheckupScene::onKeyBack() { leaveForMap(); }
