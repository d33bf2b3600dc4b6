#include "scenes/BodyCutScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "scenes/Cases.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

// Effect id of the looping cotton rub, so release, completion and Back can stop it.
static unsigned cottonsound = 0;

Scene* BodyCutScene::scene() { return frame::createScene<BodyCutScene>("BodyCutScene"); }

BodyCutScene::~BodyCutScene() = default;


bool BodyCutScene::init() {
  if (!Layer::init()) return false;
  screenSize = Director::instance().getWinSize();
  buildLayout();
  taskCompletionParticle();
  runAction(sequence({delayTime(0.5f), callFunc([this] { playSound1(); })}));
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void BodyCutScene::taskCompletionParticle() { completionBurst = frame::taskCompletionParticle(this); }

void BodyCutScene::playSound1() {
  audio().playEffect("sounds/time to do the operation.wav");
  runAction(sequence({delayTime(1), callFunc([this] { playSound2(); })}));
}

void BodyCutScene::playSound2() {
  cottonActive = true;
  frame::trayPulse(trayTool1, 0.8f, 1);
  audio().playEffect("sounds/let me apply the cotton.wav");
}

void BodyCutScene::flagCutter() {
  frame::burstAt(completionBurst, at(0.5, 0.5) + Vec2(0, 60));
  audio().playEffect("sounds/aww need to make a scar with the blade.wav");
  trayTool2->setOpacity(255);
  cutterActive = true;
  trayTool1->setOpacity(100);
  frame::showRings(targetRingA, targetRingB, false);
  frame::trayPulse(trayTool2, 0.8f, 1);
}

void BodyCutScene::flagSnacher1() {
  frame::burstAt(completionBurst, at(0.5, 0.5) + Vec2(0, 60));
  trayTool3->setOpacity(255);
  snacher1Active = true;
  trayTool2->setOpacity(100);
  frame::trayPulse(trayTool3, 0.8f, 1);
}

void BodyCutScene::flagSnacher2() {
  trayTool4->setOpacity(255);
  snacher2Active = true;
  trayTool3->setOpacity(0);  // its retractor stays in the wound
  frame::trayPulse(trayTool4, 0.8f, 1);
}

void BodyCutScene::nextScene() {
  if (leaving) return;
  leaving = true;
  const cases::SceneFactory surgery = cases::currentCase().surgery;
  if (!surgery) log("BodyCutScene: selectedPart %d, going on to the heart", SelectionScene::selectedPart);
  frame::replaceWith(surgery ? surgery() : HeartOperationScene::scene(), frame::crossFade1());
}

// ---------------------------------------------------------------- input

void BodyCutScene::onTouchesBegan(const Touches& touches) {
  // After Back the map takes over at the next frame; a touch in between must not start
  // the rub loop again in a scene that is going away.
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  if (cottonActive) {
    if (frame::pickable(trayTool1, p)) {
      audio().playEffect("sounds/btn_click.wav");
      frame::takeFromTray(trayTool1, cottonTool);
      frame::showRings(targetRingA, targetRingB, true);
    }
    if (cottonTool->getOpacity() == 255 && frame::hit(cottonTool, p)) {
      frame::cancelReturn(cottonTool, trayTool1);
      cottonTool->setTag(1);
      frame::stopLoop(cottonsound);  // a second press never leaves a loop behind
      cottonsound = audio().playEffect("sounds/cotton rub.mp3", true);
    }
  }
  if (cutterActive) {
    if (frame::pickable(trayTool2, p)) {
      audio().playEffect("sounds/btn_click.wav");
      frame::takeFromTray(trayTool2, cutterTool);
      frame::moveRings(targetRingA, targetRingB, at(0.4825, 0.760418));
      hintHand->setVisible(true);
    }
    if (cutterTool->getOpacity() == 255 && frame::hit(cutterTool, p)) {
      frame::cancelReturn(cutterTool, trayTool2);
      cutterTool->setTag(1);
    }
  }
  if (snacher1Active) {
    if (frame::pickable(trayTool3, p)) {
      audio().playEffect("sounds/btn_click.wav");
      frame::takeFromTray(trayTool3, snacher1);
      frame::showRings(targetRingA, targetRingB, true);
      reorderChild(targetRingA, 1);
      reorderChild(targetRingB, 1);
    }
    if (snacher1->getOpacity() == 255 && frame::hit(snacher1, p)) {
      frame::cancelReturn(snacher1, trayTool3);
      snacher1->setTag(1);
    }
  }
  if (snacher2Active) {
    if (frame::pickable(trayTool4, p)) {
      audio().playEffect("sounds/btn_click.wav");
      frame::takeFromTray(trayTool4, snacher2);
      frame::moveRings(targetRingA, targetRingB, at(0.5125, 0.590418));
      frame::showRings(targetRingA, targetRingB, true);
      reorderChild(targetRingA, 1);
      reorderChild(targetRingB, 1);
    }
    if (snacher2->getOpacity() == 255 && frame::hit(snacher2, p)) {
      frame::cancelReturn(snacher2, trayTool4);
      snacher2->setTag(1);
    }
  }
}

void BodyCutScene::onTouchesMoved(const Touches& touches) {
  if (leaving) return;
  Vec2 p = frame::touchPoint(touches);
  if (cottonActive && cottonTool->getTag() == 1) rubCotton(p);
  if (cutterActive && cutterTool->getTag() == 1) drawCut(p);
  if (snacher1Active && snacher1->getTag() == 1) placeSnacher1(p);
  if (snacher2Active && snacher2->getTag() == 1) placeSnacher2(p);
}

void BodyCutScene::rubCotton(Vec2 p) {
  cottonTool->setPosition(p);
  if (barCover->getTag() == 1) {
    barCover->setTag(0);
    bar.slideIn();
    bar.setPercentage(0);
  }
  if (frame::boxHoldsNodePosition(cottonSpot, swabOverlay) && swabOverlay->getOpacity() != 255) {
    swabOverlay->setOpacity(swabOverlay->getOpacity() + 3);
    bar.setPercentage(bar.percentage() + 1);
  }
  if (swabOverlay->getOpacity() == 255) {
    barCover->setTag(1);
    bar.slideOut();
    bar.setPercentage(100);
    frame::stopLoop(cottonsound);
    audio().stopAllEffects();
    cottonActive = false;
    frame::returnToTray(cottonTool, at(0.0875, 0.170834), trayTool1);
    runAction(sequence({delayTime(1), callFunc([this] { flagCutter(); })}));
  }
}

void BodyCutScene::drawCut(Vec2 p) {
  cutterTool->setPosition(p);
  bladeProbe->setPosition(p.x - 10, p.y + 115);
  if (frame::boxesMeet(bladeProbe, cutTarget) && cutLine->getScaleY() < 1) {
    cutLine->setScaleY(cutLine->getScaleY() + 0.01f);
    cutTarget->setPositionY(cutTarget->getPositionY() - 4);
  }
  if (cutLine->getScaleY() >= 1) {
    cutterActive = false;
    frame::returnToTray(cutterTool, at(0.315625, 0.182292), trayTool2);
    openCut->setVisible(true);
    cutLine->setVisible(false);
    frame::showRings(targetRingA, targetRingB, false);
    hintHand->setVisible(false);
    frame::moveRings(targetRingA, targetRingB, at(0.4225, 0.610418));
    runAction(sequence({delayTime(1), callFunc([this] { flagSnacher1(); })}));
  }
}

void BodyCutScene::placeSnacher1(Vec2 p) {
  snacher1->setPosition(p);
  retractorProbe->setPosition(p.x + 130, p.y);
  if (!frame::boxesMeet(retractorProbe, targetRingA)) return;
  snacher1Active = false;
  frame::burstAt(completionBurst, targetRingA->getPosition());
  snacher1->setPosition(at(0.253125, 0.591667));
  frame::showRings(targetRingA, targetRingB, false);
  runAction(sequence({delayTime(1), callFunc([this] { flagSnacher2(); })}));
}

void BodyCutScene::placeSnacher2(Vec2 p) {
  snacher2->setPosition(p);
  retractorProbe->setPosition(p.x - 130, p.y);
  if (!frame::boxesMeet(retractorProbe, targetRingA)) return;
  snacher2Active = false;
  frame::burstAt(completionBurst, targetRingA->getPosition());
  frame::showRings(targetRingA, targetRingB, false);
  snacher2->setPosition(at(0.734375, 0.591667));
  // The wound opens and the scene zooms in.
  snacher1->runAction(moveBy(1, {-25, 0}));
  snacher2->runAction(moveBy(1, {25, 0}));
  openCut->runAction(scaleTo(1, 1.5f, 1.0f));
  runAction(sequence({delayTime(1), scaleTo(1, 2), callFunc([this] { nextScene(); })}));
}

void BodyCutScene::onTouchesEnded(const Touches&) {
  if (snacher2->getTag() == 1) {
    snacher2->setTag(0);
    if (snacher2Active) frame::returnToTray(snacher2, at(0.784062, 0.136459), trayTool4);
  }
  if (snacher1->getTag() == 1) {
    snacher1->setTag(0);
    if (snacher1Active) frame::returnToTray(snacher1, at(0.664062, 0.136459), trayTool3);
  }
  if (cutterTool->getTag() == 1) {
    cutterTool->setTag(0);
    if (cutterActive) frame::returnToTray(cutterTool, at(0.315625, 0.182292), trayTool2);
  }
  if (cottonTool->getTag() == 1) {
    frame::stopLoop(cottonsound);
    cottonTool->setTag(0);
    if (cottonActive) frame::returnToTray(cottonTool, at(0.0875, 0.170834), trayTool1);
  }
}

void BodyCutScene::onKeyBack() {
  if (leaving) return;
  leaving = true;
  frame::stopLoop(cottonsound);
  frame::leaveTo(SelectionScene::scene(), frame::fade0());
}
