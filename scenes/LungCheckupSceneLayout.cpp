// The lung patient's examination room, built in drawing order.
#include "scenes/LungCheckupScene.h"

using namespace engine;

void LungCheckupScene::buildLayout() {
  buildBackground();
  buildPatient("checkupscene/character/body-3.png", "checkupscene/character/hair-3.png");
  buildPatientFaces();
  buildTray();
  buildHeartTrays();

  // The syringe is its own tray picture; let go before the arm it glides to a point
  // below its tray place and stays in view.
  syringe = addPicture("lungcheckupscene/3.png", 0.795313, 0.152293);
  syringe->setOpacity(100);
  syringeTool = {nullptr, syringe, nullptr, at(0.795313, 0.121251), &injectionStep, frame::DragTool::Ready::opaque,
                 /*grabNeedsFinger*/ false, true, frame::DragTool::Success::boxesMeet,
                 frame::DragTool::Return::glideHome};
  usedSyringe = addPicture("lungcheckupscene/4.png", 0.650782, 0.123973);
  usedSyringe->setOpacity(0);

  buildMaskTray();
  buildRings(0.44323, 0.477476);
  buildThermometer();
  buildStethoscope();
  // The leads start 0.01 h below the home they are sent back to.
  buildEcg(0.615625, 0.205625);
  buildMask();
  buildFinish(0.740625, 0.883333);
  buildXrayMachine();
  buildBar();
}
