#pragma once
// The heart operation: a first instrument at four points, scissors at the same four,
// a tube on each side, then four cream applications; a heartbeat loops throughout.
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/DragTool.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

class HeartOperationScene : public MainScene, public frame::TreatmentFrame {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~HeartOperationScene() override;

  void showAd();
  // Opens the next point of the first instrument or of the scissors.
  void setTargetPosition();
  // Two frames named by `format` filled with 1 and 2, 0.3 s each, played once.
  engine::Animation* Animation(const char* format);
  // The first cream application; opens creamAgain.
  void creamFunc();
  // The second cream application; opens creamAgain.
  void creamFunc2();
  // The third cream application; opens creamAgain.
  void creamFunc3();
  // The fourth cream application; opens nextScene.
  void creamFunc4();
  // Opens the next cream tap.
  void creamAgain();
  // The burst at the point a cream treated; opens nothing.
  void showParticle();
  void taskCompletionParticle();
  // Opens the stitching.
  void nextScene();

  // The four treatment points P1..P4.
  engine::Vec2 point(int k) const;

  engine::Sprite* heart = nullptr;
  engine::Sprite* healedHeart = nullptr;  // fades in over the heart with the last cream
  engine::Sprite* sadFace = nullptr;      // the sick heart's worried face
  engine::Sprite* happyFace = nullptr;    // the healed heart's beaming face
  engine::Sprite* upperVessels = nullptr;
  engine::Sprite* rightVessel = nullptr;
  engine::Sprite* leftVessel = nullptr;
  engine::Sprite* rightVesselCut = nullptr;
  engine::Sprite* leftVesselCut = nullptr;
  engine::Sprite* stud1 = nullptr;
  engine::Sprite* stud2 = nullptr;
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
  // The layout up to the scissors' tray picture, and from the scissors' probe on (the
  // scissors themselves come from a frame set, in code between the two).
  static const frame::Layout<HeartOperationScene> layout, layoutAfterScissors;
  void buildLayout();
  void successBurst();
  // Opens setTargetPosition 1 s later.
  void afterSuccess();
  // A first instrument move; at a point, the next point (the fourth: the scissors' tray).
  void moveTool1(engine::Vec2 p);
  // A scissors move; at a point, the next point (the fourth: the left tube).
  void moveScissors(engine::Vec2 p);
  // A left tube move; inserted, it opens the right tube.
  void moveTube1(engine::Vec2 p);
  // A right tube move; inserted, it opens the cream.
  void moveTube2(engine::Vec2 p);
  // A tube move onto the ring; inserted, its stud shows and the next tray picture pulses.
  bool insertTube(frame::DragTool& tube, engine::Sprite* stud, engine::Sprite* nextTray, const char* voice,
                  engine::Vec2 p);
  void applyCream(int n);
  bool* tool1Target(int k);
  bool* scissorsTarget(int k);
  // The last of four target flags that is set (1..4), 0 when none.
  int armedOf(bool* (HeartOperationScene::*flag)(int));

  frame::DragTool firstInstrument, scissorsTool, leftTube, rightTube;
};
