#pragma once
// The heart patient's examination: blood pressure (cuff and pump), stethoscope, ECG
// leads, saline drip, oxygen mask and x-ray, then the finishing button pops the scene
// back to the dialogue.
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/ExamFrame.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

class CheckupScene : public MainScene, public ExamFrame {
 public:
  WARDMEDIC_SCENE_LAYER;

  // Step functions, in the order they open the steps.
  void playSound();
  void flagStetho() override;
  void flagEcg() override;
  void showHeart() override;
  void flagDrip();
  void flagOxygen() override;

  // Looping effects of this scene, shared by its step functions.
  static unsigned pumpsound2;
  static unsigned ecgsound2;
  static unsigned heartbeatsound2;

  engine::Sprite* trayTool1 = nullptr;  // blood-pressure set on the tray
  engine::Sprite* bpCuff = nullptr;
  engine::Sprite* bpBulb = nullptr;    // child of the cuff
  engine::Sprite* bpNeedle = nullptr;  // child of the cuff; carries the step timers

  bool cuffStep = false;
  bool pumpStep = false;

 protected:
  void xrayFindingSound() override;
  void stopLoops() override;

 private:
  static const frame::Layout<CheckupScene> layout;
  void buildLayout();
  bool pressBulb(engine::Vec2 p);
  bool placeCuff(engine::Vec2 p);
  void releaseCuff();

  frame::DragTool cuffTool;
};
