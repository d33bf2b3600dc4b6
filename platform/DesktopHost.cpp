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
#include "platform/Script.h"
#include "shared/Progress.h"

namespace platform {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

constexpr double kStep = 1.0 / 60;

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

// Plays a parsed script against the game clock of the host.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> cmds) : cmds_(std::move(cmds)) {}
  bool done() const { return next_ >= cmds_.size() && drags_.empty() && pendingUps_.empty(); }
  double lastTime() const { return cmds_.empty() ? 0 : cmds_.back().time + cmds_.back().duration; }

  // Runs everything due at host time `now` (before the frame at `now` is stepped).
  template <class Shot>
  void run(double now, bool& quit, Shot&& shot) {
    auto& d = Director::instance();
    for (int id : pendingUps_) touch(TouchPhase::Ended, id, pendingUpAt_[id]);
    pendingUps_.clear();
    for (size_t i = 0; i < drags_.size();) {
      Drag& g = drags_[i];
      double f = g.duration > 0 ? (now - g.start) / g.duration : 1;
      if (f >= 1 - 1e-9) {
        touch(TouchPhase::Moved, g.id, g.to);
        touch(TouchPhase::Ended, g.id, g.to);
        drags_.erase(drags_.begin() + static_cast<long>(i));
        continue;
      }
      touch(TouchPhase::Moved, g.id, g.from + (g.to - g.from) * static_cast<float>(f));
      ++i;
    }
    while (next_ < cmds_.size() && cmds_[next_].time <= now + 1e-9) {
      const ScriptCommand& c = cmds_[next_++];
      Vec2 p{c.x1, c.y1};
      switch (c.kind) {
        case ScriptCommand::Tap:
          touch(TouchPhase::Began, 1, p);
          pendingUps_.push_back(1);
          pendingUpAt_[1] = p;
          break;
        case ScriptCommand::Down: touch(TouchPhase::Began, 1, p); break;
        case ScriptCommand::Move: touch(TouchPhase::Moved, 1, p); break;
        case ScriptCommand::Up: touch(TouchPhase::Ended, 1, p); break;
        case ScriptCommand::Drag:
          touch(TouchPhase::Began, 1, p);
          drags_.push_back({1, p, {c.x2, c.y2}, now, c.duration});
          break;
        case ScriptCommand::Back: d.handleBackKey(); break;
        case ScriptCommand::Background:
          if (Application::instance()) Application::instance()->applicationDidEnterBackground();
          break;
        case ScriptCommand::Foreground:
          if (Application::instance()) Application::instance()->applicationWillEnterForeground();
          break;
        case ScriptCommand::Shot: shot(c.file); break;
        case ScriptCommand::Quit: quit = true; break;
      }
    }
  }

 private:
  struct Drag {
    int id;
    Vec2 from, to;
    double start, duration;
  };
  static void touch(TouchPhase phase, int id, Vec2 design) {
    auto& d = Director::instance();
    d.handleTouches(phase, {{id, d.convertToUI(design)}});
  }
  std::vector<ScriptCommand> cmds_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  std::vector<int> pendingUps_;
  std::map<int, Vec2> pendingUpAt_;
};

}  // namespace

engine::StoreRanges progressRanges() {
  const std::pair<int, int> flag{0, 1}, count{0, 1'000'000'000};
  return {{keys::level, {0, 4}},   {keys::minigame1, flag},           {keys::minigame2, flag},
          {keys::minigame3, flag}, {keys::alldone, flag},             {keys::score, count},
          {keys::scoreforFindDifference, count}, {keys::scoreForJump, count}, {keys::totalcoins, count}};
}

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
                                                   progressRanges());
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
  platform::boot(boot);

  auto& d = Director::instance();
  ScriptPlayer player(std::move(commands));
  // Headless without --seconds: until the script is done (or 10 s without one).
  double limit = o.seconds >= 0 ? o.seconds : (o.headless ? (o.script.empty() ? 10.0 : player.lastTime() + 1.0) : -1);
  double hostTime = 0;
  bool quit = false;
  bool minimised = false;
  std::vector<std::string> pendingShots;
  auto shot = [&](const std::string& file) { pendingShots.push_back(file); };
  uint64_t last = SDL_GetPerformanceCounter();
  double accumulator = 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());

  auto windowToPixels = [&](float x, float y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &ow, &oh);
    return Vec2(x * ow / std::max(1, ww), y * oh / std::max(1, wh));
  };

  while (!quit) {
    if (!o.headless) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: quit = true; break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
              d.handleTouches(TouchPhase::Began, {{0, windowToPixels(e.button.x, e.button.y)}});
            break;
          case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
              d.handleTouches(TouchPhase::Moved, {{0, windowToPixels(e.motion.x, e.motion.y)}});
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
              d.handleTouches(TouchPhase::Ended, {{0, windowToPixels(e.button.x, e.button.y)}});
            break;
          case SDL_FINGERDOWN:
          case SDL_FINGERMOTION:
          case SDL_FINGERUP: {
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            Vec2 p(e.tfinger.x * ow, e.tfinger.y * oh);
            int id = static_cast<int>(e.tfinger.fingerId & 0xffff) + 1;
            TouchPhase ph2 = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                                      : (e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
            d.handleTouches(ph2, {{id, p}});
            break;
          }
          case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                  e.key.keysym.sym == SDLK_AC_BACK))
              d.handleBackKey();
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
              minimised = true;
              if (Application::instance()) Application::instance()->applicationDidEnterBackground();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       minimised) {
              minimised = false;
              if (Application::instance()) Application::instance()->applicationWillEnterForeground();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              int ow = 1, oh = 1;
              SDL_GetRendererOutputSize(sdl, &ow, &oh);
              d.setFrameSize(engine::Size(static_cast<float>(ow), static_cast<float>(oh)));
            }
            break;
          case SDL_RENDER_DEVICE_RESET:
          case SDL_RENDER_TARGETS_RESET: {
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            rendererInit(ow, oh);  // the surface-recreated path: reload, keep every scene
            break;
          }
          default: break;
        }
      }
      uint64_t now = SDL_GetPerformanceCounter();
      accumulator += (now - last) / freq;
      last = now;
      accumulator = std::min(accumulator, 0.25);
      if (accumulator < kStep) {
        SDL_Delay(1);
        continue;
      }
    }

    int steps = o.headless ? 1 : static_cast<int>(accumulator / kStep);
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
      if (!o.headless) accumulator -= kStep;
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
