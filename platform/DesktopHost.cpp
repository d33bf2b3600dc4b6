#include "platform/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "platform/Application.h"
#include "platform/Boot.h"
#include "platform/Entries.h"
#include "platform/FramePacer.h"
#include "platform/Links.h"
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

// Unsaved progress is tried again this often while the game runs (game seconds), and for
// at most this long at exit.
constexpr double kSaveRetrySeconds = 5;
constexpr std::chrono::milliseconds kExitSaveWait{3000};

// Exit statuses besides 0, 2 (a bad command line or script) and 128 + a stop signal.
constexpr int kOutputFailed = 1;    // a screenshot or the state dump could not be written
constexpr int kProgressUnsaved = 3;  // the last save before exit failed

// Set by SIGTERM, SIGINT or SIGHUP in a headless run; the loop ends at the next step.
volatile sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int sig) { stopSignal = sig; }

void catchStopSignals() {
  struct sigaction sa{};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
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

// The asset folder: --assets, else `assets` beside the executable (the build folder),
// else the installed games data folder relative to it (<prefix>/games/wardmedic →
// <prefix>/share/games/wardmedic/assets), so an installed copy works under any prefix.
std::string assetFolder(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  const std::string dir = executableDir();
  for (const std::string& candidate : {dir + "/assets", dir + "/../share/games/wardmedic/assets"}) {
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return candidate;
  }
  return dir + "/assets";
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

// SDL and SDL_image for the length of a run.
struct SdlSession {
  bool ok = false;
  explicit SdlSession(bool headless) {
    ok = SDL_Init(headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) == 0;
    if (ok) IMG_Init(IMG_INIT_PNG);
  }
  ~SdlSession() {
    if (!ok) return;
    IMG_Quit();
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// The window (or, headless, the offscreen 640 × 960 surface) and its SDL renderer.
struct Video {
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* sdl = nullptr;

  explicit Video(bool headless) {
    if (headless) {
      offscreen = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
      sdl = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
      return;
    }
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
  ~Video() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (offscreen) SDL_FreeSurface(offscreen);
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
};

// The store the run plays on, with the command line's --set keys written first: they are
// stated values and win over what the file holds, lower or not.
// Null, with the reason on stderr, when there is no absolute place for it.
std::shared_ptr<engine::FileStore> openStore(const Options& o) {
  std::string path = o.store, problem;
  if (path.empty()) path = engine::FileStore::defaultPath(&problem);
  if (path.empty()) {
    std::fprintf(stderr, "wardmedic: no place for the progress file: %s; give --store FILE\n", problem.c_str());
    return nullptr;
  }
  auto store = std::make_shared<engine::FileStore>(path, keys::ranges());
  for (auto& [key, value] : o.sets) store->setIntegerWinning(key, value);
  if (!o.sets.empty()) store->flush();
  return store;
}

void prepareHeadless() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Nothing reads SDL's quit event here: the host takes the signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  stopSignal = 0;
  catchStopSignals();
}

void bootGame(const Options& o, std::shared_ptr<engine::FileStore> store, std::shared_ptr<engine::MixerAudio> audio,
              engine::Renderer& renderer, SDL_Renderer* sdl) {
  BootOptions boot;
  boot.assetRoot = assetFolder(o);
  boot.store = std::move(store);
  boot.audio = std::move(audio);
  boot.host = std::make_shared<LinkGuard>(std::make_shared<DesktopHostBridge>(), o.headless);
  boot.seed = o.haveSeed ? o.seed
                         : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  boot.renderer = &renderer;
  boot.pixelWidth = 640;
  boot.pixelHeight = 960;
  SDL_GetRendererOutputSize(sdl, &boot.pixelWidth, &boot.pixelHeight);
  boot.parentalGate = o.parentalGate;
  platform::boot(boot);
}

// The frame loop: window events, the script, fixed 1/60 s steps (paced to the clock in a
// window, as fast as possible headless), screenshots, retries of a failed save. Returns
// when the game or the run ends; false when a screenshot could not be written.
bool runLoop(const Options& o, const Video& video, ScriptPlayer& player, engine::FileStore& store) {
  auto& d = Director::instance();
  // Headless without --seconds: until the script is done (or 10 s without one).
  double limit = o.seconds >= 0 ? o.seconds : (o.headless ? (o.script.empty() ? 10.0 : player.lastTime() + 1.0) : -1);
  double hostTime = 0, nextRetry = kSaveRetrySeconds;
  bool quit = false, shotsOk = true;
  std::vector<std::string> pendingShots;
  auto shot = [&](const std::string& file) { pendingShots.push_back(file); };
  uint64_t last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  int steps = 1;  // headless: one step a round
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  SdlInput input(video.window, video.sdl);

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
        for (auto& f : pendingShots) shotsOk = saveShot(video.sdl, f) && shotsOk;
        pendingShots.clear();
      }
      hostTime += kStep;
      if (hostTime >= nextRetry) {
        // A save that failed (a held lock, a full disk) is tried again without waiting.
        if (store.writable() && store.hasUnsavedChanges()) store.save(std::chrono::milliseconds(0));
        nextRetry = hostTime + kSaveRetrySeconds;
      }
      if (d.hasEnded()) quit = true;
      if (limit >= 0 && hostTime >= limit - 1e-9) quit = true;
      if (stopSignal) quit = true;
    }
    if (!o.headless) SDL_RenderPresent(video.sdl);
  }
  return shotsOk;
}

// The last screenshot, the last try of unsaved progress, then the state dump. Returns the
// exit status: unsaved progress first, then a failed output, then the stop signal.
int finish(const Options& o, const Video& video, engine::FileStore& store, bool outputOk) {
  if (!o.shot.empty()) {
    Director::instance().drawScene();
    outputOk = saveShot(video.sdl, o.shot) && outputOk;
  }
  const int stoppedBy = stopSignal;
  if (stoppedBy) engine::log("stopped by signal %d", stoppedBy);
  bool saved = !store.writable() || !store.hasUnsavedChanges() || store.saveWithin(kExitSaveWait);
  if (!saved) engine::log("progress not saved at exit: %s", store.failure().c_str());
  if (o.dumpState) {
    errno = 0;
    bool printed = std::printf("%s\n", stateJson().c_str()) >= 0;
    printed = std::fflush(stdout) == 0 && printed;
    if (!printed) {
      std::fprintf(stderr, "wardmedic: cannot write the state to standard output (%s)\n",
                   std::strerror(errno ? errno : EIO));
      outputOk = false;
    }
  }
  if (!saved) return kProgressUnsaved;
  if (!outputOk) return kOutputFailed;
  return stoppedBy ? 128 + stoppedBy : 0;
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
  // A closed output pipe is a failed write, reported at exit, not the end of the run.
  std::signal(SIGPIPE, SIG_IGN);
  auto store = openStore(o);
  if (!store) return 2;
  if (o.headless) prepareHeadless();

  SdlSession session(o.headless);
  if (!session.ok) {
    std::fprintf(stderr,
                 "wardmedic: no display available (%s).\n"
                 "Run it headless instead, e.g.: wardmedic --headless --seconds 5 --shot title.png\n",
                 SDL_GetError());
    return 1;
  }
  Video video(o.headless);
  if (!video.sdl) {
    std::fprintf(stderr, "wardmedic: cannot create a renderer: %s\n", SDL_GetError());
    return 1;
  }

  int status = 0;
  {
    auto audio = std::make_shared<engine::MixerAudio>();
    engine::Renderer renderer(video.sdl, engine::Size(640, 960));
    bootGame(o, store, audio, renderer, video.sdl);
    ScriptPlayer player(std::move(commands));
    bool shotsOk = runLoop(o, video, player, *store);
    status = finish(o, video, *store, shotsOk);
    // Teardown: the game first, then the sound, then the drawing state.
    shutdown();
    audio.reset();
    engine::setAudio(nullptr);
  }
  return status;
}

}  // namespace platform
