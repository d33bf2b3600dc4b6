#pragma once
// The heart operation: a first instrument at four points, scissors at the same four,
// a tube on each side, then four cream applications; a heartbeat loops throughout.
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Progress.h"

class HeartOperationScene : public MainScene {
 public:
  static engine::Scene* scene();
  ~HeartOperationScene() override;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;

  void showAd();
  void setTargetPosition();
  // Two frames named by `format` filled with 1 and 2, 0.3 s each, played once.
  engine::Animation* Animation(const char* format);
  void creamFunc();
  void creamFunc2();
  void creamFunc3();
  void creamFunc4();
  void creamAgain();
  void showParticle();
  void taskCompletionParticle();
  void nextScene();

  // The four treatment points P1..P4.
  engine::Vec2 point(int k) const;

  engine::Size screenSize;

  engine::Sprite* background = nullptr;
  engine::Sprite* tray = nullptr;
  engine::Sprite* heart = nullptr;
  engine::Sprite* upperVessels = nullptr;
  engine::Sprite* rightVessel = nullptr;
  engine::Sprite* leftVessel = nullptr;
  engine::Sprite* rightVesselCut = nullptr;
  engine::Sprite* leftVesselCut = nullptr;
  engine::Sprite* stud1 = nullptr;
  engine::Sprite* stud2 = nullptr;
  engine::Sprite* targetRingA = nullptr;
  engine::Sprite* targetRingB = nullptr;
  engine::Sprite* trayTool1 = nullptr;
  engine::Sprite* usedTool1 = nullptr;
  engine::Sprite* tool1Probe = nullptr;
  engine::Sprite* marks[4] = {};
  engine::Sprite* cuts[4] = {};
  engine::Sprite* trayTool2 = nullptr;
  engine::Sprite* scissors = nullptr;
  engine::Sprite* scissorsProbe = nullptr;
  engine::Sprite* trayTool3 = nullptr;
  engine::Sprite* usedTool4 = nullptr;
  engine::Sprite* trayTool4 = nullptr;
  engine::Sprite* usedTool3 = nullptr;
  engine::Sprite* creams[4] = {};
  engine::Sprite* trayTool5 = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;

  bool usedTool1Active = false;
  bool usedTool1Target1 = false;
  bool usedTool1Target2 = false;
  bool usedTool1Target3 = false;
  bool usedTool1Target4 = false;
  bool scissorsActive = false;
  bool scissorsTarget1 = false;
  bool scissorsTarget2 = false;
  bool scissorsTarget3 = false;
  bool scissorsTarget4 = false;
  bool tube1Active = false;
  bool tube2Active = false;
  bool creamReady = false;
  int creamCount = 0;

 private:
  void buildLayout();
  engine::Vec2 pos(float a, float b) const;
  void successBurst();
  void afterSuccess();
  void moveTool1(engine::Vec2 p);
  void moveScissors(engine::Vec2 p);
  void moveTube1(engine::Vec2 p);
  void moveTube2(engine::Vec2 p);
  void applyCream(int n);
  bool* tool1Target(int k);
  bool* scissorsTarget(int k);

  bool leaving = false;
};
