#pragma once
// What the ear and lung treatments share: the progress bar that slides in while a step
// runs, the treatment tool (the examinations' DragTool with a probe that works at an
// offset from the finger), the laser that burns bumps away, the cream tube that treats
// the spots left behind, and the nodes both scenes hold. The two treatments use them with
// their own numbers.
#include <vector>

#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "shared/DragTool.h"
#include "shared/ToolTray.h"

namespace skin {

// The sliding bar of a treatment step. A step's first move slides it in from wherever
// it is and starts it at 0 %; the step's end fills it, stops any fill still running and
// slides it out. The cover's tag is 1 while no step holds the bar.
struct StepBar {
  frame::MeasuringBar bar;
  void build(engine::Layer* layer) { bar.build(layer); }
  // On a step's move: slides in when no step holds the bar yet.
  void begin();
  // Raises the bar, never past 100 %.
  void add(float points);
  void end();
  float percentage() const { return bar.percentage(); }
  bool held() const { return bar.cover && bar.cover->getTag() == 0; }
};

// A treatment tool: taken by a finger on it while its step is open (no opacity test),
// it follows the finger and, let go early, glides home in 0.5 s (frame::DragTool). Its
// tip is the probe, the invisible working point, carried `probeOffset` from the finger
// (DragTool's probeMeets); the bar rises `barStep` per item the tool treats.
struct Tool : frame::DragTool {
  float barStep = 0;

  // One move of the held tool of an open step: the tool at the finger, the probe at its
  // working point; placed when the probe's touch area meets `target`'s box (null: only
  // moved).
  Drag move(engine::Vec2 finger, engine::Node* target = nullptr);
  // Taken by the finger: its actions (a pulse, a trip home) stopped, scale 1.
  void takeInHand();
  // The items still fresh (tag other than 100) the probe reaches (touch::reached): a probe
  // on one item does not take its neighbour by grown area alone.
  std::vector<engine::Sprite*> itemsUnderProbe(const std::vector<engine::Sprite*>& items) const;
  // The items still fresh whose box the probe's touch area meets, for items that wander and
  // so have no fixed neighbours for an area to stop short of.
  std::vector<engine::Sprite*> itemsMetByProbe(const std::vector<engine::Sprite*>& items) const;
};

// The tool of `step` standing at its place in the layout, which is its home.
Tool tool(engine::Sprite* instrument, engine::Node* probe, bool* step, engine::Vec2 probeOffset, float barStep = 0);

// Takes the given items out of the list (after the walk that found them).
void removeItems(std::vector<engine::Sprite*>& items, const std::vector<engine::Sprite*>& gone);

// The laser "lungscene/lazer.png" with its beam child and the smoke puff where an item burns.
struct Laser : Tool {
  engine::Sprite* light = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  // The aim, child of the laser: a dotted beam to a cross-hair on the working point,
  // shown while the laser is in the hand.
  engine::Sprite* aim = nullptr;
  // Taken by the finger (Tool::takeInHand), the aim shown.
  void takeInHand();
  // Let go (DragTool::release), the aim hidden.
  bool release();
  // After a move: burns every fresh item under the probe (the beam flashes, smoke,
  // sound, the item shrinks away, the bar rises). The burned items are taken out of
  // `items` and returned.
  std::vector<engine::Sprite*> burn(std::vector<engine::Sprite*>& items, StepBar& bar);
  // Waits 1 s and goes home in 0.5 s, then shows at `opacity` (255 leaves it as it is).
  void retire(int opacity = 255);
};
// The laser's smoke: the engine's smoke at (840.8335, 151) points, z 13, stopped.
engine::ParticleSystem* addLaserSmoke(engine::Layer* layer);

// The cream tube "lungscene/5.png": a spot it touches is smeared (the tube dabs it, the
// spot fades under a blob of cream, the completion burst sparkles there).
struct Cream : Tool {
  // After a move: every spot under the probe is treated, taken out of `spots` and returned.
  std::vector<engine::Sprite*> smear(std::vector<engine::Sprite*>& spots, StepBar& bar, engine::ParticleSystem* burst);
};

// The nodes and tools both treatments hold besides their own steps.
struct Treatment {
  engine::Sprite* tray = nullptr;
  engine::Sprite* laserTool = nullptr;
  engine::Sprite* laserLight = nullptr;  // child of the laser
  engine::Sprite* laserAim = nullptr;    // child of the laser
  engine::Sprite* toolProbe = nullptr;
  engine::Sprite* creamTool = nullptr;
  engine::Sprite* doneButton = nullptr;
  engine::Sprite* hintHand = nullptr;  // points at the tool to take (lung) and the next button
  engine::ParticleSystem* laserSmoke = nullptr;
  engine::Sprite* barCover = nullptr;
  engine::ProgressTimer* progressBar = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;

 protected:
  StepBar bar;
  Laser laser;
  Cream cream;
  bool leaving = false;
};

}  // namespace skin
