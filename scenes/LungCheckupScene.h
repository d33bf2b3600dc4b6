#pragma once
// The lung patient's examination: the thermometer and its reading, the stethoscope, the
// ECG leads, an injection, the oxygen mask and the x-ray; the finishing button pops the
// scene back to the dialogue. The patient's face changes only when touched.
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/ExamFrame.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

class LungCheckupScene : public MainScene, public ExamFrame {
 public:
  WARDMEDIC_SCENE_LAYER;

  // No idle face cycle here.
  void callFace() override {}
  // Step functions, in the order they open the steps.
  void flagStetho() override;
  void flagEcg() override;
  void showHeart() override;
  void flagInjection();
  void flagOxygen() override;

  // Looping effects of this scene, shared by its step functions.
  static unsigned ecgsound3;
  static unsigned heartbeatsound3;

  engine::Sprite* syringe = nullptr;  // tray picture and instrument in one
  engine::Sprite* usedSyringe = nullptr;
  engine::Sprite* jabPlaster = nullptr;  // on the arm once the injection is given

  bool injectionStep = false;

 protected:
  void stopLoops() override;

 private:
  static const frame::Layout<LungCheckupScene> layout;
  void buildLayout();
  // True when the syringe has just reached the ring.
  bool placeSyringe(engine::Vec2 p);

  frame::DragTool syringeTool;
};
