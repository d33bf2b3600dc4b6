#pragma once
// The stitching: four passes of the needle over the target close the cut stitch by
// stitch, then the bandage unrolls over it and the next button returns to the dialogue.
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Progress.h"

class StichingScene : public MainScene {
 public:
  static engine::Scene* scene();
  ~StichingScene() override;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;

  void playSound1();
  void cutPosition();
  void setnidle();
  void showNext();
  void taskCompletionParticle();

  engine::Size screenSize;

  engine::Sprite* background = nullptr;
  engine::Sprite* tray = nullptr;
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
  engine::ParticleSystem* completionBurst = nullptr;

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
  void buildLayout();
  engine::Vec2 pos(float a, float b) const;
  void moveBandage(engine::Vec2 p);
  void moveNeedle(engine::Vec2 p);
  bool* stitchArmed(int k);
  engine::Sprite* stitchPicture(int k);

  bool leaving = false;
};
