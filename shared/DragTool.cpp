/*
 * Carries one instrument through its pick from the tray, grab, drag and release. The hold is the
 * instrument's tag, and the step flag is read through a pointer, so the scene can open or close
 * the step at any moment. A drag only reports that the target was reached: the caller must lower
 * the flag, or the release sends the instrument back.
 */
#include "shared/DragTool.h"

#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace frame {

bool DragTool::grab(Vec2 p, const std::vector<const Node*>& neighbours) {
  if (!instrument || (grabNeedsStep && !stepOpen())) return false;
  switch (ready) {
    case Ready::opaqueAtHome:
      // A trip home ends hidden: taken again on the way, it would vanish in the hand.
      if (instrument->getOpacity() != 255 || instrument->getNumberOfRunningActions() > 0) return false;
      break;
    case Ready::opaque:
      if (instrument->getOpacity() != 255) return false;
      break;
    case Ready::visible:
      if (!instrument->isVisible()) return false;
      break;
  }
  if (grabNeedsFinger && !touch::hit(instrument, p, neighbours)) return false;
  if (grabStops) {
    instrument->stopAllActions();
    instrument->setScale(1);
    if (trayPicture && trayPicture->getOpacity() == 0) trayPicture->stopAllActions();
  }
  instrument->setTag(1);
  return true;
}

DragTool::Drag DragTool::drag(Vec2 p, Node* target) {
  if (!stepOpen() || !held()) return Drag::notHeld;
  if (followsOnlyShown && instrument->getOpacity() != 255) return Drag::notHeld;
  instrument->setPosition(p);
  // Moved before the test, so the probe is judged at its new place: with offset (-160, -10), a
  // finger at (500, 400) puts it at (340, 390).
  if (success == Success::probeMeets && tip) tip->setPosition(p + probeOffset);
  if (success == Success::anyMove) return Drag::placed;
  if (!target) return Drag::moved;
  bool reached = false;
  switch (success) {
    case Success::tipOnTarget:
      reached = tip && touch::holds(tip, target);
      break;
    case Success::boxesMeet:
      reached = touch::meet(instrument, target);
      break;
    case Success::probeMeets:
      reached = tip && touch::meet(tip, target);
      break;
    case Success::anyMove:
      break;
  }
  return reached ? Drag::placed : Drag::moved;
}

bool DragTool::release() {
  if (!held()) return false;
  instrument->setTag(0);
  // A set backFlag replaces the step flag here, even when the two differ.
  if (backFlag ? *backFlag : stepOpen()) sendBack();
  return true;
}

void DragTool::sendBack() {
  if (!instrument) return;
  switch (back) {
    case Return::glideHome:
      sendHome(instrument, home);
      break;
    case Return::homeAndToTray:
      sendHomeHidden(instrument, home);
      if (trayPicture) trayReturn(trayPicture);
      break;
    case Return::stays:
      break;
    case Return::tripClosed:
      // Lowered before the trip starts, so that a grab that needs the step is refused until atHome
      // raises the flag again.
      if (step) *step = false;
      if (backFlag) *backFlag = false;
      // The action holds its own copy of atHome, so changing the tool during the trip does not
      // affect the call.
      instrument->runAction(sequence({moveTo(0.5f, home), callFunc([done = atHome] {
                                        if (done) done();
                                      })}));
      break;
  }
}

bool DragTool::pick(Vec2 p, const std::vector<const Node*>& neighbours) {
  if (!trayPicture || !instrument || (pickNeedsStep && !stepOpen())) return false;
  if (!trayPicture->isVisible() || trayPicture->getOpacity() != 255 ||
      !touch::hit(trayPicture, p, neighbours))
    return false;
  trayPicture->stopAllActions();
  trayPicture->setScale(1);
  trayPicture->setOpacity(takenTrayOpacity);
  // Swaps the two in one go: the picture leaves the tray as the instrument appears.
  if (takenTrayHides) {
    trayPicture->setVisible(false);
    instrument->setVisible(true);
  }
  instrument->setOpacity(255);
  return true;
}

}  // namespace frame
