// The lung patient's examination room, in the order it is built: the frame's rows
// (ExamFrameLayout.h) and this scene's own, the syringe and the used one.
#include "scenes/LungCheckupScene.h"
#include "shared/ExamFrameLayout.h"

using namespace engine;
using frame::frac;
using S = LungCheckupScene;
using F = ExamRows<LungCheckupScene>;

const frame::Layout<LungCheckupScene> LungCheckupScene::layout{"LungCheckupScene", {
    F::background,
    F::patientBody("checkupscene/character/body-3.png"),
    F::eyesClosed,
    F::faceNeutral,
    F::hair("checkupscene/character/hair-3.png"),
    F::facePain, F::faceSmile, F::faceNeutral2,
    // The plaster on the arm where the needle went in, shown with the emptied syringe.
    {&S::jabPlaster, "lungcheckupscene/plaster.png", frac(0.650782, 0.205), {.opacity = 0}},
    F::tray,
    F::trayTool2, F::trayTool3,
    // The syringe is its own tray picture.
    {&S::syringe, "lungcheckupscene/3.png", frac(0.795313, 0.152293), {.opacity = 100}},
    {&S::usedSyringe, "lungcheckupscene/4.png", frac(0.650782, 0.123973), {.opacity = 0}},
    F::trayTool5,
    F::targetRingA(frac(0.44323, 0.477476)), F::targetRingB(frac(0.44323, 0.477476)),
    F::thermometer, F::readingPanel, F::readingPanel2, F::readingPanel3,
    F::stethoscope, F::stethoTip, F::heartPicture,
    F::ecgMonitor, F::ecgBack, F::ecgScreen, F::ecgTrace,
    // The leads start 0.01 h below the home they are sent back to.
    F::ecgLeads(frac(0.615625, 0.205625)), F::ecgLeadsTip,
    F::oxygenMask, F::maskTip, F::steam, F::oxygenGauge,
    F::finishOverlay, F::finishButton,
    F::hintHand(frac(0.740625, 0.883333)),
    F::xrayMachine, F::xrayProbe, F::xrayLabel,
}};

void LungCheckupScene::buildLayout() {
  placeExam(*this, layout);
  // Her trouble is her breath: at rest she puffs (the frame's second resting face).
  faceNeutral->setTexture("checkupscene/character/simple-2.png");
  // Let go before the arm, the syringe glides to a point below its tray place and stays
  // in view.
  syringeTool = {nullptr, syringe, nullptr, at(0.795313, 0.121251), &injectionStep, frame::DragTool::Ready::opaque,
                 /*grabNeedsFinger*/ false, true, frame::DragTool::Success::boxesMeet,
                 frame::DragTool::Return::glideHome};
  trayRow.push_back(syringe);
}
