// The ear patient's examination room, in the order it is built: the frame's rows
// (ExamFrameLayout.h) and this scene's own, the ears, the light and the dropper.
#include "scenes/EarCheckupScene.h"
#include "shared/ExamFrameLayout.h"

using namespace engine;
using frame::frac;
using S = EarCheckupScene;
using F = ExamRows<EarCheckupScene>;

const frame::Layout<EarCheckupScene> EarCheckupScene::layout{"EarCheckupScene", {
    F::background,
    F::patientBody("checkupscene/character/body-2.png"),
    // Behind the body (z -1), so it draws under the head.
    {&S::earBack, "checkupscene/character/ear-1.png", frac(0.15625, 0.545899), {.parent = &S::patientBody, .z = -1}},
    F::eyesClosed,
    F::faceNeutral,
    F::hair("checkupscene/character/hair-2.png"),
    {&S::earFront, "checkupscene/character/ear-2.png", frac(0.513021, 0.552734), {.parent = &S::patientBody}},
    F::facePain, F::faceSmile, F::faceNeutral2,
    F::tray,
    F::trayTool4, F::trayTool5,
    F::targetRingA(frac(0.44323, 0.477476)), F::targetRingB(frac(0.44323, 0.477476)),
    F::thermometer, F::readingPanel, F::readingPanel2, F::readingPanel3,
    // The light and the dropper are their own tray pictures.
    {&S::earLight, "earcheckupscene/2.png", frac(0.314883, 0.140752), {.opacity = 100}},
    {&S::earGlow, "earcheckupscene/3.png", frac(0.140404, 0.532354), {.opacity = 0}},
    {&S::earDrop, "earcheckupscene/drop.png", frac(0.282032, 0.552604), {.scale = 0}},
    {&S::dropper, "earcheckupscene/dropper.png", frac(0.618751, 0.131251), {.opacity = 100}},
    F::bandage(1),
    F::oxygenMask, F::maskTip, F::steam, F::oxygenGauge,
    F::finishOverlay, F::finishButton,
    F::hintHand(frac(0.740625, 0.883333)),
    F::xrayMachine, F::xrayProbe, F::xrayLabel,
}};

void EarCheckupScene::buildLayout() {
  placeExam(*this, layout);
  // Dragged themselves, the light and the dropper glide back to their tray places when
  // let go before the ear and stay in view.
  using Tool = frame::DragTool;
  lightTool = {nullptr, earLight, nullptr, earLight->getPosition(), &lightStep, Tool::Ready::opaque,
               /*grabNeedsFinger*/ true, true, Tool::Success::boxesMeet, Tool::Return::glideHome};
  dropperTool = {nullptr, dropper, nullptr, dropper->getPosition(), &dropperStep, Tool::Ready::opaque,
                   /*grabNeedsFinger*/ false, true, Tool::Success::boxesMeet, Tool::Return::glideHome};
  trayRow.insert(trayRow.end(), {earLight, dropper});
}
