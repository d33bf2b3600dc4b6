#include "shared/TreatmentFrame.h"

#include "engine/Action.h"
#include "shared/SceneFrame.h"

namespace frame {

using namespace engine;

void spinRings(Sprite* ringA, Sprite* ringB) {
  ringA->runAction(repeatForever(rotateBy(1, 360)));
  ringB->runAction(repeatForever(rotateBy(1, -360)));
}

void buildWoundRings(Layer* layer, Vec2 at, bool visible, Sprite*& ringA, Sprite*& ringB) {
  ringA = Sprite::create("common/w1.png");
  ringA->setPosition(at);
  ringA->setVisible(visible);
  layer->addChild(ringA, 0);
  ringB = Sprite::create("common/w2.png");
  ringB->setPosition(at);
  ringB->setVisible(visible);
  layer->addChild(ringB, 0);
  spinRings(ringA, ringB);
}

void showRings(Sprite* ringA, Sprite* ringB, bool visible) {
  if (ringA) ringA->setVisible(visible);
  if (ringB) ringB->setVisible(visible);
}

void moveRings(Sprite* ringA, Sprite* ringB, Vec2 p) {
  if (ringA) ringA->setPosition(p);
  if (ringB) ringB->setPosition(p);
}

bool pickable(Node* trayPicture, Vec2 p) {
  return trayPicture && trayPicture->isVisible() && trayPicture->getOpacity() == 255 && hit(trayPicture, p);
}

void takeFromTray(Node* trayPicture, Node* tool) {
  if (trayPicture) {
    trayPicture->stopAllActions();
    trayPicture->setScale(1);
    trayPicture->setOpacity(0);
  }
  if (tool) tool->setOpacity(255);
}

void returnToTray(Node* tool, Vec2 home, Node* trayPicture) {
  sendHomeHidden(tool, home);
  trayReturn(trayPicture);
}

void cancelReturn(Node* tool, Node* trayPicture) {
  if (tool) tool->stopAllActions();
  if (trayPicture && trayPicture->getOpacity() == 0) trayPicture->stopAllActions();
}

namespace {
constexpr int kPulseTag = 0x7075;
}

void pulseKeepingReturn(Node* trayPicture, float scale, float seconds) {
  if (!trayPicture) return;
  trayPicture->stopActionByTag(kPulseTag);
  trayPicture->setScale(1);
  ActionPtr pulse = repeatForever(sequence({scaleTo(seconds, scale), scaleTo(seconds, 1.0f)}));
  pulse->setTag(kPulseTag);
  trayPicture->runAction(pulse);
}

}  // namespace frame
