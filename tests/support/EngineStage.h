#pragma once
// Engine tests on a bare scene run by the real game loop inside the harness: probe
// layers that write their input into a shared journal, and solid-colour pictures.
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"

// Records "name began", "name moved", "name ended", "name cancelled" and "name back",
// and runs an optional hook after each entry.
class ProbeLayer : public engine::Layer {
 public:
  static ProbeLayer* create(const std::string& name, std::vector<std::string>* journal);
  void onTouchesBegan(const engine::Touches& t) override { record("began", t); }
  void onTouchesMoved(const engine::Touches& t) override { record("moved", t); }
  void onTouchesEnded(const engine::Touches& t) override { record("ended", t); }
  void onTouchesCancelled(const engine::Touches& t) override { record("cancelled", t); }
  void onKeyBack() override { record("back", {}); }

  std::string name;
  std::vector<std::string>* journal = nullptr;
  engine::Touches lastTouches;  // valid only inside the hook
  std::function<void(const std::string& phase)> hook;
  int touchEvents = 0;

 private:
  void record(const std::string& phase, const engine::Touches& t);
};

// Hands a new node's one reference to the autorelease pool, as the engine's create() does.
template <class T>
T* autoreleased(T* node) {
  node->autorelease();
  return node;
}

class Stage {
 public:
  // Replaces the title with an empty scene holding one probe layer "root".
  Stage();
  Harness h;
  engine::Scene* scene = nullptr;
  ProbeLayer* root = nullptr;
  std::vector<std::string> journal;

  // A new scene with one probe layer; `push` runs it above the current one (one frame).
  ProbeLayer* pushProbeScene(const std::string& name);
};

// A w x h picture of one colour (generated, no file).
engine::Sprite* solidSprite(uint8_t r, uint8_t g, uint8_t b, int w = 32, int h = 32);
inline engine::Sprite* red() { return solidSprite(255, 0, 0); }
inline engine::Sprite* green() { return solidSprite(0, 255, 0); }
inline engine::Sprite* blue() { return solidSprite(0, 0, 255); }
// The colours of those pictures as Harness::pixel reads them.
inline constexpr uint32_t kBlack = 0x000000ff, kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;
// A picture whose left half is one colour and right half another.
engine::Sprite* splitSprite(uint32_t left, uint32_t right, int w = 32, int h = 32);
