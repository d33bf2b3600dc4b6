#pragma once
// The lung surgery: a suction pump draws off the dirt over the lung, the laser burns ten
// bumps, and the cream treats the ten spots beneath while the healthy lung fades in.
// The next button opens the stitching.
#include <vector>

#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"
#include "shared/SkinTools.h"

class LungScene : public MainScene, public skin::Treatment {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~LungScene() override;
  // Leaving by any way silences the suction loop.
  void onExit() override;

  void showAd();
  void showparticle();
  void flagCream();
  void showNext();
  void taskCompletionParticle();

  engine::Sprite* dirtPatch = nullptr;
  engine::Sprite* pumpTool = nullptr;
  engine::Sprite* lungOk = nullptr;
  engine::Sprite* patientFace = nullptr;  // the patient's poorly face in a corner
  engine::Sprite* patientWell = nullptr;  // her happy face, faded in once the lung is well
  engine::ParticleSystem* showerParticle = nullptr;
  engine::ParticleSystem* clothStars = nullptr;

  bool pumpActive = false;
  bool pumping = false;
  bool laserActive = false;
  bool creamActive = false;
  bool okMarksPending = false;
  std::vector<engine::Sprite*> bumps;
  std::vector<engine::Sprite*> backBumps;
  std::vector<engine::Sprite*> okMarks;

  // The place the pump returns to, above the one it starts at.
  engine::Vec2 pumpHome() const { return pump.home; }
  // The ten places shared by bumps, spots and marks, 1..10.
  engine::Vec2 place(int k) const;
  // The mark of the bump or spot with tag `tag`, or null once it has gone.
  engine::Sprite* markFor(int tag) const;

  static const frame::Layout<LungScene> layout;

 private:
  void buildLayout();
  void creamSpots(engine::Vec2 p);
  void burnBumps(engine::Vec2 p);
  void suck(engine::Vec2 p);
  void showMarks(bool visible);
  void stopSuction();
  // The hint hand points at the pump while the suction waits for a finger on it.
  void cueThePump(float);
  void leave();

  frame::DragTool pump;
};
