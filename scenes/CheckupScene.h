#pragma once
// The heart patient's examination: blood pressure (cuff and pump), stethoscope, ECG
// leads, saline drip, oxygen mask and x-ray, then the finishing button pops the scene
// back to the dialogue.
#include "engine/Sprite.h"
#include "shared/ExamFrame.h"
#include "shared/Progress.h"

class CheckupScene : public ExamFrame {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;

  // Step functions, in the order they open the steps.
  void playSound();
  void flagStetho();
  void flagEcg();
  void showHeart();
  void flagDrip();
  void flagOxygen() override;

  // Looping effects of this scene, shared by its step functions.
  static unsigned pumpsound2;
  static unsigned ecgsound2;
  static unsigned heartbeatsound2;

  engine::Sprite* trayTool1 = nullptr;  // blood-pressure set on the tray
  engine::Sprite* trayTool2 = nullptr;  // stethoscope on the tray
  engine::Sprite* trayTool3 = nullptr;  // ECG leads on the tray
  engine::Sprite* bpCuff = nullptr;
  engine::Sprite* bpBulb = nullptr;    // child of the cuff
  engine::Sprite* bpNeedle = nullptr;  // child of the cuff; carries the step timers
  engine::Sprite* stethoscope = nullptr;
  engine::Sprite* stethoTip = nullptr;
  engine::Sprite* heartPicture = nullptr;
  engine::Sprite* ecgMonitor = nullptr;
  engine::Sprite* ecgScreen = nullptr;  // "checkupscene/ecg/3.png", child of the monitor
  engine::Sprite* ecgTrace = nullptr;
  engine::Sprite* ecgLeads = nullptr;
  engine::Sprite* ecgLeadsTip = nullptr;

  bool cuffStep = false;
  bool pumpStep = false;
  bool stethoStep = false;
  bool ecgStep = false;

 protected:
  void xrayFindingSound() override;
  void stopLoops() override;

 private:
  void buildLayout();
  // Touch-down branches of this scene's own steps.
  bool grabCuff(engine::Vec2 p);
  bool pressBulb(engine::Vec2 p);
  bool grabStethoscope(engine::Vec2 p);
  bool grabLeads();
  // Touch-move branches.
  bool placeCuff(engine::Vec2 p);
  bool dragStethoscope(engine::Vec2 p);
  bool dragLeads(engine::Vec2 p);
};
