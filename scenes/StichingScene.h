#pragma once
// The stitching: four passes of the needle over the target close the cut stitch by
// stitch, then the bandage unrolls over it and the next button returns to the dialogue.
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

class StichingScene : public MainScene, public frame::TreatmentFrame {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~StichingScene() override;

  // Opens the first stitch.
  void playSound1();
  // Opens the next stitch (after the fourth: the bandage).
  void cutPosition();
  // Opens the needle again once it is back on the tray.
  void setnidle();
  // Opens the next button.
  void showNext();
  void taskCompletionParticle();

  engine::Sprite* happyFace = nullptr;  // fades in over the patient's face once the bandage is on
  engine::Sprite* wound = nullptr;
  engine::Sprite* stitchStage1 = nullptr;
  engine::Sprite* stitchStage2 = nullptr;
  engine::Sprite* stitchStage3 = nullptr;
  engine::Sprite* stitchStage4 = nullptr;
  engine::Sprite* stitchTarget = nullptr;
  engine::Sprite* needle = nullptr;
  engine::Sprite* needleProbe = nullptr;
  engine::Sprite* bandageStrip = nullptr;
  engine::Sprite* bandageRoll = nullptr;
  engine::Sprite* doneButton = nullptr;
  engine::Sprite* nextHand = nullptr;  // points at the next button once it shows

  bool needleActive = false;
  bool needleReturns = false;
  bool stitchArmed1 = false;
  bool stitchArmed2 = false;
  bool stitchArmed3 = false;
  bool stitchArmed4 = false;
  bool bandageActive = false;

  // Stitches done so far, 0..4.
  static int stitchesDone();

 private:
  static const frame::Layout<StichingScene> layout;
  void buildLayout();
  // A bandage move; on the stitches, it unrolls and opens showNext 2 s later.
  void moveBandage(engine::Vec2 p);
  // A needle move; on the target, the stitch is pulled and cutPosition opens 1 s later.
  void moveNeedle(engine::Vec2 p);
  bool* stitchArmed(int k);
  engine::Sprite* stitchPicture(int k);

  frame::DragTool needleTool, bandageTool;
};
