#pragma once
// The closing celebration: the dressed doctor among three cured guests, a thank-you
// banner that writes itself in, flowers swinging in, balloons rising and confetti
// falling in three waves, and a burst every 5 s. The replay button returns to the map;
// two store buttons open links.
#include <string>
#include <vector>

#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

class LastScene : public MainScene {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~LastScene() override;

  void BalloonsFly();
  void ParticlesFly();
  void showparticle();
  void openURL(const std::string& link);
  void taskCompletionParticle();

  engine::Sprite* guest1 = nullptr;
  engine::Sprite* guest2 = nullptr;
  engine::Sprite* guest3 = nullptr;
  engine::Sprite* guestEyes1 = nullptr;
  engine::Sprite* guestEyes2 = nullptr;
  engine::Sprite* guestEyes3 = nullptr;
  engine::Sprite* flowers1 = nullptr;
  engine::Sprite* flowers2 = nullptr;
  engine::Sprite* flowers3 = nullptr;
  // The doctor figure.
  engine::Sprite* doctorBody = nullptr;
  engine::Sprite* doctorHead = nullptr;
  engine::Sprite* doctorEyesClosed = nullptr;
  engine::Sprite* doctorHair = nullptr;
  engine::Sprite* doctorShoes = nullptr;
  engine::Sprite* doctorTrousers = nullptr;
  engine::Sprite* doctorCoat = nullptr;
  engine::Sprite* doctorCap = nullptr;
  engine::Sprite* replayButton = nullptr;
  engine::Sprite* developerPageButton = nullptr;  // "mainscene/3.png"
  engine::Sprite* storePageButton = nullptr;      // "mainscene/2.png"
  engine::Sprite* bannerOutline = nullptr;
  engine::ProgressTimer* bannerFilling = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> balloons;
  std::vector<engine::RefPtr<engine::Sprite>> confettiWave1;
  std::vector<engine::RefPtr<engine::Sprite>> confettiWave2;
  std::vector<engine::RefPtr<engine::Sprite>> confettiWave3;
  engine::ParticleSystem* completionBurst = nullptr;
  bool leaving = false;  // the replay button or Back already asked for the map

  // What the confetti table builds: the pieces of one wave, in order.
  struct ConfettiWave {
    std::vector<engine::RefPtr<engine::Sprite>> pieces;
  };

 private:
  static const frame::Layout<LastScene> behindDoctor;
  static const frame::Layout<LastScene> inFrontOfDoctor;
  static const frame::Layout<ConfettiWave> confetti;
  void buildLayout();
  void swingInFlowers();
  void goToMap();
};
