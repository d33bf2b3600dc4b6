/*
 * Launches the game and passes life-cycle events on to the director and the audio. The first
 * rendererInit finds no application, so it creates one and runs the title; a later call finds it
 * alive, takes the context as lost and renews only what depended on it. The constructor registers
 * the object in gApp, where it stays until destroyApplication.
 */
#include "platform/Application.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "platform/Entries.h"
#include "scenes/MainScene.h"

namespace platform {
namespace {
Application* gApp = nullptr;
}

Application::Application() { gApp = this; }
Application::~Application() {
  // An object that is no longer the registered one must not clear the pointer to its successor.
  if (gApp == this) gApp = nullptr;
}
Application* Application::instance() { return gApp; }

bool Application::run() { return applicationDidFinishLaunching(); }

bool Application::applicationDidFinishLaunching() {
  auto& d = engine::Director::instance();
  // The drawing view is the frame size set by the renderer entry.
  d.setProjection2D();
  d.setDisplayStats(false);
  d.setAnimationInterval(1.0 / 60);
  // On a 1080 x 2340 frame this scales by 1.6875 across and 2.4375 down.
  d.setDesignResolutionSize(engine::Size(640, 960));  // exact fit: stretched on both axes
  d.runWithScene(MainScene::scene());
  return true;
}

void Application::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  engine::audio().pauseBackgroundMusic();
  engine::audio().pauseAllEffects();
}

void Application::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
  engine::audio().resumeBackgroundMusic();
  engine::audio().resumeAllEffects();
}

void destroyApplication() {
  delete gApp;
  gApp = nullptr;
}

void rendererInit(int width, int height) {
  auto& d = engine::Director::instance();
  if (!Application::instance()) {
    // Set before run(), whose launch handler sets the projection and starts the title.
    d.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    auto* app = new Application();
    app->run();
    return;
  }
  // The drawing context was lost and recreated: reload what lived in it, keep every scene.
  engine::log("drawing surface recreated (%d x %d): reloading textures", width, height);
  d.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  if (engine::Renderer* r = d.renderer()) r->invalidateState();
  engine::TextureCache::instance().reloadAll();
  d.postNotification("event_come_to_foreground");
}

}  // namespace platform
