#pragma once
// The lung surgery: a suction pump draws off the dirt over the lung, the laser burns ten
// bumps, and the cream treats the ten spots beneath while the healthy lung fades in.
// The next button opens the stitching.
#include <vector>

#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/SkinTools.h"

class LungScene : public MainScene {
 public:
  static engine::Scene* scene();
  ~LungScene() override;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches& touches) override;
  void onTouchesEnded(const engine::Touches& touches) override;
  void onKeyBack() override;
  // Leaving by any way silences the suction loop.
  void onExit() override;

  void showAd();
  void showparticle();
  void flagCream();
  void showNext();
  void taskCompletionParticle();

  engine::Size screenSize;

  engine::Sprite* background = nullptr;
  engine::Sprite* tray = nullptr;
  engine::Sprite* dirtPatch = nullptr;
  engine::Sprite* pumpTool = nullptr;
  engine::Sprite* laserTool = nullptr;
  engine::Sprite* laserLight = nullptr;
  engine::Sprite* toolProbe = nullptr;
  engine::Sprite* creamTool = nullptr;
  engine::Sprite* doneButton = nullptr;
  engine::Sprite* lungOk = nullptr;
  engine::ParticleSystem* laserSmoke = nullptr;
  engine::ParticleSystem* showerParticle = nullptr;
  engine::ParticleSystem* clothStars = nullptr;
  engine::Sprite* barCover = nullptr;
  engine::ProgressTimer* progressBar = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;

  bool pumpActive = false;
  bool pumping = false;
  bool laserActive = false;
  bool creamActive = false;
  bool okMarksPending = false;
  std::vector<engine::Sprite*> bumps;
  std::vector<engine::Sprite*> backBumps;
  std::vector<engine::Sprite*> okMarks;

  // Tray places: the pump starts lower than the place it returns to.
  engine::Vec2 pumpStart() const;
  engine::Vec2 pumpHome() const;
  // The ten places shared by bumps, spots and marks, 1..10.
  engine::Vec2 place(int k) const;
  // The mark of the bump or spot with tag `tag`, or null once it has gone.
  engine::Sprite* markFor(int tag) const;

 private:
  void buildLayout();
  engine::Vec2 pos(float a, float b) const;
  void creamSpots(engine::Vec2 p);
  void burnBumps(engine::Vec2 p);
  void suck(engine::Vec2 p);
  void showMarks(bool visible);
  void stopSuction();
  void leave();

  skin::StepBar bar;
  skin::LaserTool laser;
  skin::CreamTool cream;
  bool leaving = false;
};
