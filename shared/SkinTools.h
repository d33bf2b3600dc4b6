#pragma once
// The tools that treat the skin in the ear and lung treatments: the laser that burns
// bumps away, the cream tube that treats the spots left behind, and the progress bar
// that slides in while a step runs. The two treatments use them with their own numbers.
#include <vector>

#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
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

// A treatment's numbers for a tool: where it rests, where its working point lies from
// the finger, and how far the bar rises per item.
struct ToolNumbers {
  engine::Vec2 home;
  engine::Vec2 probeOffset;
  float barStep = 0;
};

// A dragged tool at its tray place: opacity 100 until its step starts, z 1.
struct DraggedTool {
  engine::Sprite* tool = nullptr;
  ToolNumbers numbers;
  // Taken by the finger: tag 1, its actions (pulse, trip home) stopped, scale 1.
  void pick();
  bool held() const { return tool && tool->getTag() == 1; }
  // The tool at the finger and the probe at its working point.
  void follow(engine::Vec2 finger, engine::Node* probe);
  void goHome(float seconds = 0.5f);
};

// Items in `items` still fresh (tag other than 100) whose box meets the probe's box.
std::vector<engine::Sprite*> itemsUnder(engine::Node* probe, const std::vector<engine::Sprite*>& items);
// Takes the given items out of the list (after the walk that found them).
void removeItems(std::vector<engine::Sprite*>& items, const std::vector<engine::Sprite*>& gone);

// The laser "lungscene/lazer.png" with its beam child and the smoke puff where an item burns.
struct LaserTool : DraggedTool {
  engine::Sprite* light = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  void build(engine::Layer* layer, engine::Size screen, const ToolNumbers& n);
  // One move of the held laser: follows the finger and burns every fresh item under the
  // probe (the beam flashes, smoke, sound, the item shrinks away, the bar rises). The
  // burned items are taken out of `items` and returned.
  std::vector<engine::Sprite*> sweep(engine::Vec2 finger, engine::Node* probe, std::vector<engine::Sprite*>& items,
                                     StepBar& bar);
  // Waits 1 s and goes home in 0.5 s, then shows at `opacity` (255 leaves it as it is).
  void retire(int opacity = 255);
};

// The cream tube "lungscene/5.png": a spot it touches is smeared (the tube dabs it, the
// spot fades under a blob of cream, the completion burst sparkles there).
struct CreamTool : DraggedTool {
  engine::Layer* layer = nullptr;
  void build(engine::Layer* layer, const ToolNumbers& n);
  // One move of the held tube: every spot under the probe is treated, taken out of
  // `spots` and returned.
  std::vector<engine::Sprite*> sweep(engine::Vec2 finger, engine::Node* probe, std::vector<engine::Sprite*>& spots,
                                     StepBar& bar, engine::ParticleSystem* burst);
};

}  // namespace skin
