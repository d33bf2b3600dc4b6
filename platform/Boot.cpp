/*
 * Starts a run of the game, ends it and describes it as text. The order in boot matters:
 * rendererInit already launches the title, so root, services, seed and renderer are in place
 * before it. The shutdown goes the other way, scenes first and then the caches they drew from, so
 * that boot can be called again.
 */
#include "platform/Boot.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/Application.h"
#include "platform/Entries.h"
#include "shared/ParentalGate.h"
#include "shared/Progress.h"

namespace platform {

void boot(const BootOptions& o) {
  engine::assets::setRoot(o.assetRoot);
  // A null store, audio or host leaves the one already installed in use.
  if (o.store) engine::setStore(o.store);
  if (o.audio) engine::setAudio(o.audio);
  if (o.host) setHostBridge(o.host);
  engine::seedRandom(o.seed);
  gate::setEnabled(o.parentalGate);
  engine::Director::instance().setRenderer(o.renderer);
  rendererInit(o.pixelWidth, o.pixelHeight);
}

void shutdown() {
  auto& d = engine::Director::instance();
  d.reset();
  d.setRenderer(nullptr);
  destroyApplication();
  engine::SpriteFrameCache::instance().clear();
  engine::clearBitmapFontCache();
  // This needs the device renderer still alive, so the caller may destroy it only after shutdown.
  engine::TextureCache::instance().releaseDeviceTextures();
  engine::TextureCache::instance().clear();
  engine::drainAutoreleasePool();
  progress::resetStatics();
}

std::vector<std::string> sceneStackNames() {
  std::vector<std::string> names;
  for (engine::Scene* s : engine::Director::instance().getSceneStack()) {
    if (s->getChildren().empty()) {
      names.push_back("Scene");
      continue;
    }
    // The front child's dynamic type names the scene, so a scene still waiting for files appears
    // as platform::ArrivalWait.
    engine::Node* layer = s->getChildren().front();
    const char* mangled = typeid(*layer).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    names.push_back(status == 0 && demangled ? demangled : mangled);
    // The demangler allocates its result with malloc; on failure it is null, which free accepts.
    std::free(demangled);
  }
  return names;
}

std::string stateJson() {
  std::string s = "{\"scenes\":[";
  auto names = sceneStackNames();
  for (size_t i = 0; i < names.size(); ++i) s += (i ? ",\"" : "\"") + names[i] + "\"";
  s += "], \"store\":{" + progress::storeJson() + "}, \"statics\":{" + progress::staticsJson() + "}, ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "\"seconds\": %.4f}", engine::Director::instance().getTotalTime());
  s += buf;
  return s;
}

}  // namespace platform
