// The heart patient's examination room, in the order it is built: the frame's rows
// (ExamFrameLayout.h) and this scene's own, the blood-pressure set.
#include "scenes/CheckupScene.h"
#include "shared/ExamFrameLayout.h"
#include "shared/ToolTray.h"

using namespace engine;
using frame::frac;
using S = CheckupScene;
using F = ExamRows<CheckupScene>;

const frame::Layout<CheckupScene> CheckupScene::layout{"CheckupScene", {
    F::background,
    F::patientBody("checkupscene/character/body-1.png"),
    F::eyesClosed,
    F::faceNeutral,
    F::hair("checkupscene/character/hair-1.png"),
    F::facePain, F::faceSmile, F::faceNeutral2,
    F::tray,
    {&S::trayTool1, "checkupscene/tabel tool/1.png", frac(0.123438, 0.141667)},
    F::trayTool2, F::trayTool3, F::trayTool4, F::trayTool5,
    F::targetRingA(frac(0.631511, 0.250522)), F::targetRingB(frac(0.631511, 0.250522)),
    {&S::bpCuff, "checkupscene/blood pressure/5.png", frac(0.192188, 0.217085), {.opacity = 0}},
    {&S::bpBulb, "checkupscene/blood pressure/2.png", frac(0.085938, 0.02396),
     {.parent = &S::bpCuff, .z = -1, .opacity = 0}},
    {&S::bpNeedle, "checkupscene/blood pressure/1.png", frac(0.0875, 0.141669),
     {.parent = &S::bpCuff, .anchor = {0.8f, 0.1f}, .opacity = 0, .scale = 0.8f, .rotation = -90}},
    F::stethoscope, F::stethoTip, F::heartPicture,
    F::ecgMonitor, F::ecgBack, F::ecgScreen, F::ecgTrace,
    F::ecgLeads(frac(0.615625, 0.215625)), F::ecgLeadsTip,
    F::bandage(0.9f),
    F::oxygenMask, F::maskTip, F::steam, F::oxygenGauge,
    F::finishOverlay, F::finishButton,
    F::hintHand(frac(0.384687, 0.1775)),  // over the bulb
    F::xrayMachine, F::xrayProbe, F::xrayLabel,
}};

void CheckupScene::buildLayout() {
  placeExam(*this, layout);
  frame::trayPulse(trayTool1);
  trayRow.push_back(trayTool1);
  // No target: the first move after the grab puts the cuff on the arm.
  cuffTool = {trayTool1, bpCuff, nullptr, at(0.192188, 0.217085), &cuffStep, frame::DragTool::Ready::opaqueAtHome,
              true, true, frame::DragTool::Success::anyMove};
}
