#include "platform/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "platform/Application.h"
#include "platform/Boot.h"
#include "platform/Entries.h"
#include "platform/FramePacer.h"
#include "platform/Script.h"
#include "platform/SdlInput.h"
#include "platform/ScriptPlayer.h"
#include "shared/Progress.h"

namespace platform {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

constexpr double kStep = FramePacer::kStep;

// Set by SIGTERM or SIGINT in a headless run; the loop ends at the next step.
volatile sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int sig) { stopSignal = sig; }

void catchStopSignals() {
  struct sigaction sa{};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

std::string executableDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  std::string p(buf);
  auto slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool saveShot(SDL_Renderer* r, const std::string& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) engine::log("cannot write screenshot %s: %s", file.c_str(), SDL_GetError());
  return ok;
}

}  // namespace

int runDesktop(const Options& o) {
  // The script is checked completely before anything starts.
  std::vector<ScriptCommand> commands;
  if (!o.script.empty()) {
    std::string error;
    if (!loadScript(o.script, commands, error)) {
      std::fprintf(stderr, "wardmedic: %s\n", error.c_str());
      return 2;
    }
  }

  auto store = std::make_shared<engine::FileStore>(o.store.empty() ? engine::FileStore::defaultPath() : o.store,
                                                   keys::ranges());
  for (auto& [key, value] : o.sets) store->setInteger(key, value);
  if (!o.sets.empty()) store->flush();

  if (o.headless) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Nothing reads SDL's quit event here: the host takes the signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    stopSignal = 0;
    catchStopSignals();
  }
  if (SDL_Init(o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) != 0) {
    std::fprintf(stderr,
                 "wardmedic: no display available (%s).\n"
                 "Run it headless instead, e.g.: wardmedic --headless --seconds 5 --shot title.png\n",
                 SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);

  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* sdl = nullptr;
  if (o.headless) {
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
  } else {
    // The design area scaled to fit the screen; the player may resize it (the picture stretches).
    SDL_Rect usable{0, 0, 640, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    double scale = std::min({1.0, usable.w / 640.0, (usable.h * 0.92) / 960.0});
    int w = static_cast<int>(640 * scale), h = static_cast<int>(960 * scale);
    window = SDL_CreateWindow("Ward Medic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
      sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!sdl) {
    std::fprintf(stderr, "wardmedic: cannot create a renderer: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    if (offscreen) SDL_FreeSurface(offscreen);
    SDL_Quit();
    return 1;
  }

  auto audio = std::make_shared<engine::MixerAudio>();
  engine::Renderer renderer(sdl, engine::Size(640, 960));
  int pw = 640, ph = 960;
  SDL_GetRendererOutputSize(sdl, &pw, &ph);

  BootOptions boot;
  boot.assetRoot = o.assets.empty() ? executableDir() + "/assets" : o.assets;
  boot.store = store;
  boot.audio = audio;
  boot.host = std::make_shared<DesktopHostBridge>();
  boot.seed = o.haveSeed ? o.seed
                         : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  boot.renderer = &renderer;
  boot.pixelWidth = pw;
  boot.pixelHeight = ph;
  boot.parentalGate = o.parentalGate;
  platform::boot(boot);

  auto& d = Director::instance();
  ScriptPlayer player(std::move(commands));
  // Headless without --seconds: until the script is done (or 10 s without one).
  double limit = o.seconds >= 0 ? o.seconds : (o.headless ? (o.script.empty() ? 10.0 : player.lastTime() + 1.0) : -1);
  double hostTime = 0;
  bool quit = false;
  std::vector<std::string> pendingShots;
  auto shot = [&](const std::string& file) { pendingShots.push_back(file); };
  uint64_t last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  int steps = 1;  // headless: one step a round
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());

  SdlInput input(window, sdl);

  while (!quit) {
    if (!o.headless) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (!input.handle(e)) quit = true;
      }
      uint64_t now = SDL_GetPerformanceCounter();
      steps = pacer.due((now - last) / freq);
      last = now;
      if (steps == 0) {
        SDL_Delay(1);
        continue;
      }
    }


    for (int i = 0; i < steps && !quit; ++i) {
      player.run(hostTime, quit, shot);
      bool draw = !o.headless || !pendingShots.empty();
      d.step(static_cast<float>(kStep), draw && i == steps - 1);
      if (!pendingShots.empty()) {
        if (!d.isAnimating()) d.drawScene();
        for (auto& f : pendingShots) saveShot(sdl, f);
        pendingShots.clear();
      }
      hostTime += kStep;
      if (d.hasEnded()) quit = true;
      if (limit >= 0 && hostTime >= limit - 1e-9) quit = true;
      if (stopSignal) quit = true;
    }
    if (!o.headless) SDL_RenderPresent(sdl);
  }

  if (!o.shot.empty()) {
    d.drawScene();
    saveShot(sdl, o.shot);
  }
  if (o.dumpState) std::printf("%s\n", stateJson().c_str());
  std::fflush(stdout);
  const int stoppedBy = stopSignal;
  if (stoppedBy) {
    engine::log("stopped by signal %d; progress saved", stoppedBy);
    if (store->hasUnsavedChanges()) store->flush();
  }

  shutdown();
  audio.reset();
  engine::setAudio(nullptr);
  SDL_DestroyRenderer(sdl);
  if (window) SDL_DestroyWindow(window);
  if (offscreen) SDL_FreeSurface(offscreen);
  IMG_Quit();
  SDL_Quit();
  return stoppedBy ? 128 + stoppedBy : 0;
}

}  // namespace platform
