// The heart patient's examination room, built in drawing order.
#include "engine/Action.h"
#include "scenes/CheckupScene.h"
#include "shared/ToolTray.h"

using namespace engine;

void CheckupScene::buildLayout() {
  buildBackground();
  buildPatient("checkupscene/character/body-1.png", "checkupscene/character/hair-1.png");
  buildPatientFaces();
  buildTray();

  trayTool1 = addPicture("checkupscene/tabel tool/1.png", 0.123438, 0.141667);
  frame::trayPulse(trayTool1);
  buildHeartTrays();
  buildDrip();
  buildMaskTray();
  buildRings(0.631511, 0.250522);

  bpCuff = addPicture("checkupscene/blood pressure/5.png", 0.192188, 0.217085);
  bpCuff->setOpacity(0);
  bpBulb = addPicture("checkupscene/blood pressure/2.png", 0.085938, 0.02396, -1, bpCuff);
  bpBulb->setOpacity(0);
  bpNeedle = addPicture("checkupscene/blood pressure/1.png", 0.0875, 0.141669, 0, bpCuff);
  bpNeedle->setAnchorPoint({0.8f, 0.1f});
  bpNeedle->setOpacity(0);
  bpNeedle->setScale(0.8f);
  bpNeedle->setRotation(-90);
  // No target: the first move after the grab puts the cuff on the arm.
  cuffTool = {trayTool1, bpCuff, nullptr, at(0.192188, 0.217085), &cuffStep, frame::DragTool::Ready::opaqueAtHome,
              true, true, frame::DragTool::Success::anyMove};

  buildStethoscope();
  buildEcg(0.615625, 0.215625);
  buildBandage(0.9f);
  buildMask();
  buildFinish(0.384687, 0.1775);
  buildXrayMachine();
  buildBar();
}
