#pragma once
// Starting and ending a run of the game, shared by the desktop host and the test
// harness: the services are installed, then the renderer entry starts the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Store.h"
#include "platform/HostBridge.h"

namespace engine {
class Renderer;
}

namespace platform {

struct BootOptions {
  std::string assetRoot = "assets";
  std::shared_ptr<engine::Store> store;
  std::shared_ptr<engine::Audio> audio;
  std::shared_ptr<HostBridge> host;
  uint64_t seed = 1;
  engine::Renderer* renderer = nullptr;  // may be null: nothing is drawn
  int pixelWidth = 640, pixelHeight = 960;
  bool parentalGate = false;  // a grown-ups' check before every link out
};

void boot(const BootOptions& options);
// Ends every scene, frees the caches and resets the statics, as a process exit would.
void shutdown();

// Class names of the scene stack, bottom first.
std::vector<std::string> sceneStackNames();
// {"scenes": [...], "store": {...}, "statics": {...}, "seconds": S}
std::string stateJson();

}  // namespace platform
