#pragma once
// The ear treatment: rinse the ear with water, rub five dirt patches away, burn six
// pimples with the laser, catch four wandering germs with the picker and cream six sore
// spots; a thought bubble shows each instrument as it is taken. The next button returns
// to the dialogue.
#include <vector>

#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/SkinTools.h"

class EarScene : public MainScene {
 public:
  static engine::Scene* scene();
  ~EarScene() override;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;
  // Leaving by any way (pop, Back, a change of scene) silences the scene's loops.
  void onExit() override;

  void showAd();
  // The bubble shows thought picture `count` ("thinkings/%d.png") and grows in.
  void showThinking(int count);
  // Frames named by `format` filled with 1..count, `delay` seconds each, played once.
  engine::Animation* Animation(const char* format, int count, float delay);
  void flagCleaner();
  void flagLazer();
  void flagPicker();
  void flagCream1();
  void flagCream();
  static void germsound();
  void showNext();
  void taskCompletionParticle();

  engine::Size screenSize;

  engine::Sprite* background = nullptr;
  engine::Sprite* tray = nullptr;
  engine::Sprite* waterSprite = nullptr;
  engine::Sprite* waterTool = nullptr;
  engine::Sprite* cleanerTool = nullptr;
  engine::Sprite* laserTool = nullptr;
  engine::Sprite* laserLight = nullptr;
  engine::Sprite* pickerTool = nullptr;
  engine::Sprite* pickerClosed = nullptr;
  engine::Sprite* creamTool = nullptr;
  engine::Sprite* toolProbe = nullptr;
  engine::Sprite* doneButton = nullptr;
  engine::Sprite* thinkingBubble = nullptr;
  engine::ParticleSystem* laserSmoke = nullptr;
  engine::Sprite* barCover = nullptr;
  engine::ProgressTimer* progressBar = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;

  bool waterActive = false;
  bool cleanerActive = false;
  bool laserActive = false;
  bool pickerActive = false;
  bool creamActive = false;
  std::vector<engine::Sprite*> dirtPieces;
  std::vector<engine::Sprite*> pimples;
  std::vector<engine::Sprite*> germs;
  std::vector<engine::Sprite*> sorePieces;

  // Tray places of the five tools.
  engine::Vec2 waterHome() const;
  engine::Vec2 cleanerHome() const;
  engine::Vec2 pickerHome() const;

 private:
  void buildLayout();
  void startGermWander();
  engine::Vec2 pos(float a, float b) const;
  void pourWater(engine::Vec2 p);
  void rubCleaner(engine::Vec2 p);
  void burnPimples(engine::Vec2 p);
  void pickGerms(engine::Vec2 p);
  void creamSpots(engine::Vec2 p);
  void after(float seconds, void (EarScene::*step)());
  void stopLoops();
  void leave();

  skin::StepBar bar;
  skin::LaserTool laser;
  skin::CreamTool cream;
  bool leaving = false;
};
