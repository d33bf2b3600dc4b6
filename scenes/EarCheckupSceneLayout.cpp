// The ear patient's examination room, built in drawing order.
#include "scenes/EarCheckupScene.h"

using namespace engine;

void EarCheckupScene::buildLayout() {
  buildBackground();
  buildPatient("checkupscene/character/body-2.png", "checkupscene/character/hair-2.png");
  // Behind the body (z -1), so it draws under the head whatever its place among the
  // body's children.
  earBack = addPicture("checkupscene/character/ear-1.png", 0.15625, 0.545899, -1, patientBody);
  earFront = addPicture("checkupscene/character/ear-2.png", 0.513021, 0.552734, 0, patientBody);
  buildPatientFaces();
  buildTray();
  buildDrip();
  buildMaskTray();
  buildRings(0.44323, 0.477476);
  buildThermometer();

  // The light and the dropper are their own tray pictures: dragged themselves, they
  // glide back to their tray places when let go before the ear and stay in view.
  earLight = addPicture("earcheckupscene/2.png", 0.314883, 0.140752);
  earLight->setOpacity(100);
  lightTool = {nullptr, earLight, nullptr, earLight->getPosition(), &lightStep, frame::DragTool::Ready::opaque,
               /*grabNeedsFinger*/ true, true, frame::DragTool::Success::boxesMeet, frame::DragTool::Return::glideHome};
  earGlow = addPicture("earcheckupscene/3.png", 0.140404, 0.532354);
  earGlow->setOpacity(0);
  earDrop = addPicture("earcheckupscene/drop.png", 0.282032, 0.552604);
  earDrop->setScale(0);
  dropper = addPicture("earcheckupscene/dropper.png", 0.618751, 0.131251);
  dropper->setOpacity(100);
  dropperTool = {nullptr, dropper, nullptr, dropper->getPosition(), &dropperStep, frame::DragTool::Ready::opaque,
                 /*grabNeedsFinger*/ false, true, frame::DragTool::Success::boxesMeet,
                 frame::DragTool::Return::glideHome};

  buildBandage(1);
  buildMask();
  buildFinish(0.740625, 0.883333);
  buildXrayMachine();
  buildBar();
}
