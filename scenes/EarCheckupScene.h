#pragma once
// The ear patient's examination: the thermometer and its reading, the light that looks
// into the ear, the ear drops, then the saline drip, the oxygen mask and the x-ray; the
// finishing button pops the scene back to the dialogue.
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/ExamFrame.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

class EarCheckupScene : public MainScene, public ExamFrame {
 public:
  WARDMEDIC_SCENE_LAYER;

  // Step functions, in the order they open the steps (the frame's names: flagStetho
  // opens the light, flagEcg the ear drops, showHeart is the pause before the drip).
  void flagStetho() override;
  void flagEcg() override;
  void showHeart() override;
  void flagDrip();
  void flagOxygen() override;

  engine::Sprite* earBack = nullptr;   // the sore ear, behind the head
  engine::Sprite* earFront = nullptr;
  engine::Sprite* earLight = nullptr;  // tray picture and instrument in one
  engine::Sprite* earGlow = nullptr;
  engine::Sprite* earDrop = nullptr;
  engine::Sprite* dropper = nullptr;   // tray picture and instrument in one

  bool lightStep = false;
  bool dropperStep = false;

 private:
  static const frame::Layout<EarCheckupScene> layout;
  void buildLayout();
  bool grabLight(engine::Vec2 p);
  // Each true when the tool has just reached the ring.
  bool placeLight(engine::Vec2 p);
  bool placeDropper(engine::Vec2 p);

  frame::DragTool lightTool, dropperTool;
};
