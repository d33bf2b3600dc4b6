#pragma once
// The examination frame's layout rows, for the tables of the scenes built on it. Each
// row fills the frame's member of the same name; the few that differ between the scenes
// take what differs (the patient's pictures, the rings' and the hand's first places, the
// bandage's scale, the leads' first place). A scene lists these rows among its own in
// its creation order:
//
//   using F = ExamRows<LungCheckupScene>;
//   {..., F::tray, F::trayTool2, F::trayTool3, {&S::syringe, "lungcheckupscene/3.png", ...}, ...}
#include "shared/Layout.h"

template <class S>
struct ExamRows {
  using Row = frame::Place<S>;

  static constexpr Row background{&S::background, "checkupscene/bg.png", frame::frac(0.5, 0.5)};

  // The patient: the body, and over it the blinking closed eyes, the faces and the hair.
  static constexpr Row patientBody(const char* file) {
    return {&S::patientBody, file, frame::frac(0.497396, 0.348633)};
  }
  static constexpr Row eyesClosed{&S::eyesClosed, "checkupscene/character/eye-close.png",
                                  frame::frac(0.330209, 0.561848), {.parent = &S::patientBody, .opacity = 0}};
  static constexpr Row faceNeutral{&S::faceNeutral, "checkupscene/character/simple.png",
                                   frame::frac(0.309896, 0.482617), {.parent = &S::patientBody}};
  static constexpr Row hair(const char* file) {
    return {&S::hair, file, frame::frac(0.352083, 0.483854), {.parent = &S::patientBody}};
  }
  static constexpr Row facePain{&S::facePain, "checkupscene/character/painfull.png",
                                frame::frac(0.309896, 0.482617), {.parent = &S::patientBody, .visible = false}};
  static constexpr Row faceSmile{&S::faceSmile, "checkupscene/character/smile.png",
                                 frame::frac(0.309896, 0.482617), {.parent = &S::patientBody, .visible = false}};
  static constexpr Row faceNeutral2{&S::faceNeutral2, "checkupscene/character/simple-2.png",
                                    frame::frac(0.309896, 0.482617), {.parent = &S::patientBody, .visible = false}};

  // The tray and its pictures; greyed out until their steps.
  static constexpr Row tray{&S::tray, "checkupscene/tool/tabel.png", frame::frac(0.5, 0.116667)};
  static constexpr Row trayTool2{&S::trayTool2, "checkupscene/tabel tool/2.png", frame::frac(0.367188, 0.130209),
                                 {.opacity = 100}};
  static constexpr Row trayTool3{&S::trayTool3, "checkupscene/tabel tool/3.png", frame::frac(0.615626, 0.128126),
                                 {.opacity = 100}};
  // The saline drip: tray picture and instrument in one.
  static constexpr Row trayTool4{&S::trayTool4, "checkupscene/tabel tool/4.png", frame::frac(0.795313, 0.152293),
                                 {.anchor = {0.5f, 0.8f}, .opacity = 100}};
  static constexpr Row trayTool5{&S::trayTool5, "checkupscene/tabel tool/5.png", frame::frac(0.946875, 0.113543),
                                 {.opacity = 100}};

  // The turning rings (their turning starts with the frame).
  static constexpr Row targetRingA(frame::Spot at) {
    return {&S::targetRingA, "common/r1.png", at, {.visible = false}};
  }
  static constexpr Row targetRingB(frame::Spot at) {
    return {&S::targetRingB, "common/r2.png", at, {.visible = false}};
  }

  // The thermometer (its pulse starts with the frame) and its three reading panels.
  static constexpr Row thermometer{&S::thermometer, "lungcheckupscene/th1.png", frame::frac(0.103125, 0.140625),
                                   {.z = 1, .scale = 0.8f}};
  static constexpr Row readingPanel{&S::readingPanel, "lungcheckupscene/terma.png", frame::frac(1.849258, 0.519919)};
  static constexpr Row readingPanel2{&S::readingPanel2, "lungcheckupscene/terma2.png",
                                     frame::frac(0.849258, 0.519919), {.visible = false}};
  static constexpr Row readingPanel3{&S::readingPanel3, "lungcheckupscene/terma3.png",
                                     frame::frac(0.849258, 0.519919), {.visible = false}};

  // The stethoscope with its tip, and the beating heart.
  static constexpr Row stethoscope{&S::stethoscope, "checkupscene/tool/1.png", frame::frac(0.4, 0.260417),
                                   {.anchor = {0.92f, 0.93f}, .opacity = 0}};
  static constexpr Row stethoTip{&S::stethoTip, "common/r1.png", frame::frac(0.742188, 0.363544),
                                 {.parent = &S::stethoscope, .visible = false}};
  static constexpr Row heartPicture{&S::heartPicture, "checkupscene/tool/heart.png", frame::frac(0.126563, 0.566667),
                                    {.visible = false}};

  // The ECG monitor with its layers and sweeping trace, and the leads with their tip.
  static constexpr Row ecgMonitor{&S::ecgMonitor, "checkupscene/ecg/1.png", frame::frac(0.365626, 0.877084),
                                  {.visible = false}};
  static constexpr Row ecgBack{nullptr, "checkupscene/ecg/4.png", frame::frac(0.509376, 0.110417),
                               {.parent = &S::ecgMonitor, .z = -1}};
  static constexpr Row ecgScreen{&S::ecgScreen, "checkupscene/ecg/3.png", frame::frac(0.498439, 0.110417),
                                 {.parent = &S::ecgMonitor, .z = -1}};
  static constexpr Row ecgTrace{&S::ecgTrace, "checkupscene/ecg/2.png", frame::frac(0.337501, 0.10625),
                                {.parent = &S::ecgMonitor, .z = -1}};
  static constexpr Row ecgLeads(frame::Spot at) {
    return {&S::ecgLeads, "checkupscene/ecg/ecg.png", at, {.anchor = {0.2f, 0.95f}, .opacity = 0}};
  }
  static constexpr Row ecgLeadsTip{&S::ecgLeadsTip, "common/r1.png", frame::frac(0.067188, 0.614583),
                                   {.parent = &S::ecgLeads, .visible = false}};

  static constexpr Row bandage(float scale) {
    return {&S::bandage, "checkupscene/tool/bandege.png", frame::frac(0.647657, 0.203061),
            {.visible = false, .scale = scale}};
  }

  // The oxygen mask with its tip, the steam on it and the gauge of the supply.
  static constexpr Row oxygenMask{&S::oxygenMask, "checkupscene/tool/2.png", frame::frac(0.91875, 0.178125),
                                  {.z = 1, .anchor = {0.1f, 0.8f}, .opacity = 0}};
  static constexpr Row maskTip{&S::maskTip, "common/r1.png", frame::frac(0.079687, 0.258333),
                               {.parent = &S::oxygenMask, .visible = false}};
  static constexpr Row steam{&S::steam, "checkupscene/tool/steam.png", frame::frac(0.48832, 0.62096),
                             {.opacity = 0}};
  static constexpr Row oxygenGauge{&S::oxygenGauge, "checkupscene/blood pressure/1.png",
                                   frame::frac(0.89375, 0.668752),
                                   {.anchor = {0.8f, 0.1f}, .visible = false, .scale = 0.6f, .rotation = -90}};

  // The closing picture, the finishing button beyond the right edge and the hint hand.
  static constexpr Row finishOverlay{&S::finishOverlay, "common/2.png", frame::frac(0.5, 0.5),
                                     {.z = 2, .opacity = 0}};
  static constexpr Row finishButton{&S::finishButton, "common/1.png", frame::frac(1.215625, 0.923958), {.z = 2}};
  static constexpr Row hintHand(frame::Spot at) {
    return {&S::hintHand, "common/hand.png", at, {.z = 2, .visible = false}};
  }

  // The x-ray machine above the top edge, its probe and its label.
  static constexpr Row xrayMachine{&S::xrayMachine, "checkupscene/x-ray/machine.png", frame::frac(0.910937, 1.44375),
                                   {.z = 3, .anchor = {0.2f, 0.5f}}};
  static constexpr Row xrayProbe{&S::xrayProbe, "checkupscene/x-ray/machine.png", frame::frac(0.142188, 0.072917),
                                 {.parent = &S::xrayMachine, .z = 3, .visible = false, .scale = 0.05f}};
  static constexpr Row xrayLabel{&S::xrayLabel, "checkupscene/x-ray/text.png", frame::frac(0.159635, 0.070703),
                                 {.parent = &S::xrayMachine, .z = -3}};
};
