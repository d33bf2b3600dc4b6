#pragma once
// The incision: swab the chest, draw the cut, place two retractors; the wound opens,
// the scene zooms in and hands over to the organ scene of the case.
#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/ToolTray.h"

class BodyCutScene : public MainScene {
 public:
  static engine::Scene* scene();
  ~BodyCutScene() override;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;

  void playSound1();
  void playSound2();
  void flagCutter();
  void flagSnacher1();
  void flagSnacher2();
  void taskCompletionParticle();
  void nextScene();

  engine::Sprite* tray = nullptr;
  engine::Sprite* swabOverlay = nullptr;
  engine::Sprite* targetRingA = nullptr;
  engine::Sprite* targetRingB = nullptr;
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
  engine::ParticleSystem* completionBurst = nullptr;

  bool cottonActive = false;
  bool cutterActive = false;
  bool snacher1Active = false;
  bool snacher2Active = false;

 private:
  static const frame::Layout<BodyCutScene> layout;
  void buildLayout();
  void rubCotton(engine::Vec2 p);
  void drawCut(engine::Vec2 p);
  void placeSnacher1(engine::Vec2 p);
  void placeSnacher2(engine::Vec2 p);

  frame::MeasuringBar bar;
  bool leaving = false;
};
