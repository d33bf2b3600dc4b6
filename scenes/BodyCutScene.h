#pragma once
// The incision: swab the chest, draw the cut, place two retractors; the wound opens,
// the scene zooms in and hands over to the organ scene of the case.
#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"
#include "shared/ToolTray.h"
#include "shared/TreatmentFrame.h"

class BodyCutScene : public MainScene, public frame::TreatmentFrame {
 public:
  // Lays the case's own sleeping head over the background's boy, if it has one; returns it.
  static engine::Sprite* layPatientFace(engine::Sprite* background);
  WARDMEDIC_SCENE_LAYER;
  ~BodyCutScene() override;

  // The opening line; opens playSound2 1 s later.
  void playSound1();
  // Opens the cotton step.
  void playSound2();
  // Opens the cutter step.
  void flagCutter();
  // Opens the first retractor's step.
  void flagSnacher1();
  // Opens the second retractor's step.
  void flagSnacher2();
  void taskCompletionParticle();
  // Opens the organ scene of the case.
  void nextScene();

  engine::Sprite* swabOverlay = nullptr;
  engine::Sprite* trayTool1 = nullptr;
  engine::Sprite* trayTool2 = nullptr;
  engine::Sprite* trayTool3 = nullptr;
  engine::Sprite* trayTool4 = nullptr;
  engine::Sprite* cottonTool = nullptr;
  engine::Sprite* cottonSpot = nullptr;
  engine::Sprite* cutLine = nullptr;
  engine::Sprite* openCut = nullptr;
  engine::Sprite* cutterTool = nullptr;
  engine::Sprite* cutTarget = nullptr;
  engine::Sprite* bladeProbe = nullptr;
  engine::Sprite* snacher1 = nullptr;
  engine::Sprite* snacher2 = nullptr;
  engine::Sprite* retractorProbe = nullptr;
  engine::Sprite* barCover = nullptr;
  engine::ProgressTimer* progressBar = nullptr;
  engine::Sprite* hintHand = nullptr;
  engine::Sprite* trayHand = nullptr;  // points at the tray picture of the open step

  bool cottonActive = false;
  bool cutterActive = false;
  bool snacher1Active = false;
  bool snacher2Active = false;

 private:
  static const frame::Layout<BodyCutScene> layout;
  void buildLayout();
  // A cotton move; the swab full, it opens flagCutter 1 s later.
  void rubCotton(engine::Vec2 p);
  // A cutter move; the line drawn, it opens flagSnacher1 1 s later.
  void drawCut(engine::Vec2 p);
  // A first retractor move; placed, it opens flagSnacher2 1 s later.
  void placeSnacher1(engine::Vec2 p);
  // A second retractor move; placed, it opens the wound and then nextScene.
  void placeSnacher2(engine::Vec2 p);
  // The rings shown over the wound, above the retractors (z 1).
  void ringsOverTheWound();
  // The tray hand points at the open step's tray picture while its tool waits there.
  void cueTheTray(float);
  engine::Sprite* cuedTray = nullptr;

  frame::DragTool cotton, cutter, retractor1, retractor2;
  frame::MeasuringBar bar;
};
