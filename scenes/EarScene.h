#pragma once
// The ear treatment: rinse the ear with water, rub five dirt patches away, burn six
// pimples with the laser, catch four wandering germs with the picker and cream six sore
// spots; a thought bubble shows each instrument as it is taken. The next button returns
// to the dialogue.
#include <vector>

#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"
#include "shared/SkinTools.h"

class EarScene : public MainScene, public skin::Treatment {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~EarScene() override;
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

  engine::Sprite* waterSprite = nullptr;
  engine::Sprite* waterTool = nullptr;
  engine::Sprite* cleanerTool = nullptr;
  engine::Sprite* pickerTool = nullptr;
  engine::Sprite* pickerClosed = nullptr;
  engine::Sprite* thinkingBubble = nullptr;
  engine::Sprite* healedEar = nullptr;  // fades in over the ear with the last cream
  engine::Sprite* patientFace = nullptr;  // the patient's poorly face in a corner
  engine::Sprite* patientWell = nullptr;  // her happy face, faded in with the healed ear

  bool waterActive = false;
  bool cleanerActive = false;
  bool laserActive = false;
  bool pickerActive = false;
  bool creamActive = false;
  std::vector<engine::Sprite*> dirtPieces;
  std::vector<engine::Sprite*> pimples;
  std::vector<engine::Sprite*> germs;
  std::vector<engine::Sprite*> sorePieces;

  // Homes of the water, the cleaner and the picker on the tray.
  engine::Vec2 waterHome() const { return water.home; }
  engine::Vec2 cleanerHome() const { return cleaner.home; }
  engine::Vec2 pickerHome() const { return picker.home; }

  // The ear and its items, then (after the water) the tools, the bubble and the next button.
  static const frame::Layout<EarScene> layout, toolLayout;

 private:
  void buildLayout();
  void startGermWander();
  void pourWater(engine::Vec2 p);
  void rubCleaner(engine::Vec2 p);
  void burnPimples(engine::Vec2 p);
  void pickGerms(engine::Vec2 p);
  void creamSpots(engine::Vec2 p);
  void after(float seconds, void (EarScene::*step)());
  void stopLoops();
  void leave();

  skin::Tool water, cleaner, picker;
};
