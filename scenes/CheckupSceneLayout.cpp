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
  trayTool2 = addPicture("checkupscene/tabel tool/2.png", 0.367188, 0.130209);
  trayTool2->setOpacity(100);
  trayTool3 = addPicture("checkupscene/tabel tool/3.png", 0.615626, 0.128126);
  trayTool3->setOpacity(100);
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

  stethoscope = addPicture("checkupscene/tool/1.png", 0.4, 0.260417);
  stethoscope->setAnchorPoint({0.92f, 0.93f});
  stethoscope->setOpacity(0);
  stethoTip = addPicture("common/r1.png", 0.742188, 0.363544, 0, stethoscope);
  stethoTip->setVisible(false);

  heartPicture = addPicture("checkupscene/tool/heart.png", 0.126563, 0.566667);
  heartPicture->setVisible(false);
  heartPicture->runAction(repeatForever(sequence({scaleTo(0.2f, 0.7f), scaleTo(0.2f, 1)})));

  ecgMonitor = addPicture("checkupscene/ecg/1.png", 0.365626, 0.877084);
  ecgMonitor->setVisible(false);
  addPicture("checkupscene/ecg/4.png", 0.509376, 0.110417, -1, ecgMonitor);
  ecgScreen = addPicture("checkupscene/ecg/3.png", 0.498439, 0.110417, -1, ecgMonitor);
  ecgTrace = addPicture("checkupscene/ecg/2.png", 0.337501, 0.10625, -1, ecgMonitor);
  ecgTrace->runAction(repeatForever(sequence({moveTo(1, at(0.689064, 0.105209)), moveTo(0, at(0.337501, 0.10625))})));

  ecgLeads = addPicture("checkupscene/ecg/ecg.png", 0.615625, 0.215625);
  ecgLeads->setAnchorPoint({0.2f, 0.95f});
  ecgLeads->setOpacity(0);
  ecgLeadsTip = addPicture("common/r1.png", 0.067188, 0.614583, 0, ecgLeads);
  ecgLeadsTip->setVisible(false);

  buildBandage(0.9f);
  buildMask();
  buildFinish(0.384687, 0.1775);
  buildXrayMachine();
  buildBar();
}
