#include "shared/DragTool.h"

#include "shared/SceneFrame.h"

using namespace engine;

namespace frame {

bool DragTool::grab(Vec2 p) {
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
  if (grabNeedsFinger && !hit(instrument, p)) return false;
  instrument->setTag(1);
  return true;
}

DragTool::Drag DragTool::drag(Vec2 p, Node* target) {
  if (!stepOpen() || !held()) return Drag::notHeld;
  instrument->setPosition(p);
  if (success == Success::anyMove) return Drag::placed;
  if (!target) return Drag::moved;
  bool reached = success == Success::tipOnTarget
                     ? tip && boxHoldsNodePosition(tip, target)
                     : instrument->getBoundingBox().intersectsRect(target->getBoundingBox());
  return reached ? Drag::placed : Drag::moved;
}

bool DragTool::release() {
  if (!held()) return false;
  instrument->setTag(0);
  if (!stepOpen()) return true;
  switch (back) {
    case Return::glideHome:
      instrument->runAction(moveTo(0.5f, home));
      break;
    case Return::homeAndToTray:
      sendHomeHidden(instrument, home);
      if (trayPicture) trayReturn(trayPicture);
      break;
    case Return::stays:
      break;
  }
  return true;
}

}  // namespace frame
