/*
 * Carries out the small shared steps of a treatment scene: turning, showing and moving the rings,
 * picking a tool with its click, tapping the hint hand and pulsing a tray picture. Null pictures
 * are skipped, so a scene may lack some of them.
 */
#include "shared/TreatmentFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "shared/ToolTray.h"

namespace frame {

using namespace engine;

void spinRings(Sprite* ringA, Sprite* ringB) {
  if (ringA) ringA->runAction(repeatForever(rotateBy(1, 360)));
  if (ringB) ringB->runAction(repeatForever(rotateBy(1, -360)));
}

void showRings(Sprite* ringA, Sprite* ringB, bool visible) {
  if (ringA) ringA->setVisible(visible);
  if (ringB) ringB->setVisible(visible);
}

void moveRings(Sprite* ringA, Sprite* ringB, Vec2 p) {
  if (ringA) ringA->setPosition(p);
  if (ringB) ringB->setPosition(p);
}

bool TreatmentFrame::takeFromTray(DragTool& tool, Vec2 p) {
  if (!tool.pick(p)) return false;
  audio().playEffect("sounds/btn_click.wav");
  return true;
}

void TreatmentFrame::burstAt(Vec2 p) { frame::burstAt(completionBurst, p); }

bool TreatmentFrame::leave() {
  // Callers go on only when this returns true, so a second tap can't start a second exit.
  if (leaving) return false;
  leaving = true;
  return true;
}

void pointAt(Sprite* hand, Vec2 target, bool fromRight) {
  if (!hand) return;
  const Vec2 tip{fromRight ? -114.f : 114.f, -110.f};
  // Example: for a target at (300, 200) the unmirrored picture's centre goes to (186, 310).
  const Vec2 at = target - tip;
  hand->setFlippedX(fromRight);
  // A tap still running would pull the hand back to its former target.
  hand->stopAllActions();
  hand->setPosition(at);
  hand->setVisible(true);
  // A tap: the finger draws back a little and comes down on the target again.
  const Vec2 back{fromRight ? 14.f : -14.f, 14.f};
  hand->runAction(repeatForever(sequence({moveTo(0.4f, at + back), moveTo(0.25f, at), delayTime(0.35f)})));
}

namespace {
constexpr int kPulseTag = 0x7075;
}

void pulseKeepingReturn(Node* trayPicture, float scale, float seconds) {
  if (!trayPicture) return;
  glowWhilePulsing(trayPicture);
  trayPicture->stopActionByTag(kPulseTag);
  // The stopped pulse may have left the picture part-way through its scaling.
  trayPicture->setScale(1);
  ActionPtr pulse = pulseForever(scale, seconds);
  pulse->setTag(kPulseTag);
  trayPicture->runAction(pulse);
}

}  // namespace frame
