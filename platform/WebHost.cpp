#include "platform/WebHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "platform/ArrivalWait.h"
#include "platform/Boot.h"
#include "platform/FramePacer.h"
#include "platform/HostBridge.h"
#include "shared/Progress.h"
#include "platform/Links.h"
#include "platform/SdlInput.h"

namespace platform {
namespace {

using engine::Director;

constexpr int kDesignW = 640, kDesignH = 960;
// The page's glue mounts the browser's persistent storage here before main runs.
constexpr const char* kStorePath = "/progress/store.txt";

// The progress file in the mounted folder, which holds the browser's stored copy. A
// flush asks the page to save: in a lock the game's tabs share, the page reads the stored
// copy into the folder again, this store merges its changes into it by each key's rule
// (save) and the page stores the result and tells the other tabs, which take it in
// (reload). Until then the changes are kept in memory, as after a failed save.
class BrowserStore : public engine::Store {
 public:
  explicit BrowserStore(std::string path) : file_(std::move(path), keys::ranges()) {}
  int getInteger(const std::string& key) const override { return file_.getInteger(key); }
  void setInteger(const std::string& key, int value) override { file_.setInteger(key, value); }
  void setIntegerWinning(const std::string& key, int value) override { file_.setIntegerWinning(key, value); }
  std::map<std::string, int> all() const override { return file_.all(); }
  void flush() override {
    EM_ASM({
      if (Module.wardmedicSaveStore) Module.wardmedicSaveStore();
    });
  }
  // The page holds the lock and has just read the stored copy; no other writer waits here.
  // After the storage was lost (its data cleared) every key this tab holds is written
  // again, each by its merge rule, so what another tab put back cannot lower it.
  bool save(bool everything) {
    if (everything)
      for (const auto& [key, value] : file_.all()) file_.setInteger(key, value);
    return file_.save(std::chrono::milliseconds(0));
  }
  void reload() { file_.reload(); }
  bool unsaved() const { return file_.hasUnsavedChanges(); }

 private:
  engine::FileStore file_;
};

// Interstitials are logged as on the desktop; links open in a new tab.
class WebHostBridge : public HostBridge {
 public:
  void showInterstitial(const std::string& placement) override {
    engine::log("interstitial requested: %s", placement.c_str());
  }
  void openURL(const std::string& given) override {
    std::string link = outsideLink(given);
    if (link.empty()) return;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link.c_str());
  }
};

// Milliseconds of work per drawn frame (input, steps, drawing), for the page's benchmark:
// the last kKept frames (a minute at 60 fps), so a long play holds no more.
struct FrameStats {
  static constexpr size_t kKept = 3600;
  std::vector<double> ms;
  size_t next = 0;
  void add(double v) {
    if (ms.size() < kKept) {
      ms.push_back(v);
    } else {
      ms[next] = v;
      next = (next + 1) % kKept;
    }
  }
  void clear() {
    ms.clear();
    next = 0;
  }
  std::string json() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    char buf[160];
    std::snprintf(buf, sizeof buf, "{\"frames\": %zu, \"meanMs\": %.3f, \"p95Ms\": %.3f, \"maxMs\": %.3f}", v.size(),
                  v.empty() ? 0 : sum / v.size(), v.empty() ? 0 : v[v.size() * 95 / 100],
                  v.empty() ? 0 : v.back());
    return buf;
  }
};

struct Page {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  std::shared_ptr<engine::MixerAudio> audio;
  std::unique_ptr<SdlInput> input;
  std::shared_ptr<BrowserStore> store;
  FramePacer pacer;
  double lastMs = 0;
  // The page's test mode: game time moves only when the page asks (wardmedic_advance).
  bool manualClock = false;
  bool firstFrameShown = false;
  FrameStats stats;
};

Page* page = nullptr;

// A Performance mark "wardmedic-<what>" for the page's start-up timing.
void mark(const char* what) {
  EM_ASM({
    if (Module.wardmedicMark) Module.wardmedicMark(UTF8ToString($0));
  }, what);
}

// The largest 2:3 area that fits the window, in CSS pixels; the page centres the canvas.
void fitCanvas() {
  double vw = EM_ASM_DOUBLE({ return window.innerWidth; });
  double vh = EM_ASM_DOUBLE({ return window.innerHeight; });
  double scale = std::min(vw / kDesignW, vh / kDesignH);
  int w = std::max(1, static_cast<int>(std::floor(kDesignW * scale)));
  int h = std::max(1, static_cast<int>(std::floor(kDesignH * scale)));
  // Always: a change of pixel density alone must reach the canvas too. SDL sizes the
  // canvas's pixels; its CSS size is set here, since SDL leaves it stale at density 1.
  SDL_SetWindowSize(page->window, w, h);
  emscripten_set_element_css_size("#canvas", w, h);
  SDL_RenderSetViewport(page->sdl, nullptr);  // the whole new output
  page->input->outputResized();
}

// Hiding the page is the background at once: the browser stops sending frames while it
// is hidden, so the event would otherwise wait in the queue until the page is back.
int watchLifecycle(void*, SDL_Event* e) {
  if (!page || e->type != SDL_WINDOWEVENT) return 0;
  if (e->window.event == SDL_WINDOWEVENT_HIDDEN) {
    page->input->enterBackground();
  } else if (e->window.event == SDL_WINDOWEVENT_SHOWN) {
    page->input->enterForeground();
    page->pacer.reset();  // no catching up for the time spent hidden
  }
  return 0;
}

void pollInput() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN))
      continue;  // already handled by the watch
    page->input->handle(e);  // a page is closed by the browser, never by the game's own quit
  }
}

void endPage() {
  emscripten_cancel_main_loop();
  shutdown();
  page->audio.reset();
  engine::setAudio(nullptr);
  engine::log("the game has ended");
  EM_ASM({
    if (Module.wardmedicEnded) Module.wardmedicEnded();
  });
}

// Runs `steps` game steps, drawing the last, and shows it.
void runSteps(int steps) {
  auto& d = Director::instance();
  double start = emscripten_get_now();
  for (int i = 0; i < steps && !d.hasEnded(); ++i) d.step(static_cast<float>(FramePacer::kStep), i == steps - 1);
  if (d.hasEnded()) {
    endPage();
    return;
  }
  SDL_RenderPresent(page->sdl);
  page->stats.add(emscripten_get_now() - start);
  if (!page->firstFrameShown) {
    page->firstFrameShown = true;
    EM_ASM({
      if (Module.wardmedicFirstFrame) Module.wardmedicFirstFrame();
    });
  }
}

void frame() {
  double now = emscripten_get_now();
  double elapsed = (now - page->lastMs) / 1000.0;
  page->lastMs = now;
  pollInput();
  if (page->manualClock || page->input->inBackground()) return;
  if (int steps = page->pacer.due(elapsed)) runSteps(steps);
}

}  // namespace

int runWeb() {
  mark("main");
  page = new Page();
  // The game's lines are information: the console's log level, not its warnings.
  engine::setLogSink([](const std::string& line) { emscripten_log(EM_LOG_CONSOLE, "wardmedic: %s", line.c_str()); });
  page->manualClock = EM_ASM_INT({ return Module.wardmedicOptions && Module.wardmedicOptions.manualClock ? 1 : 0; });
  double seed = EM_ASM_DOUBLE({ return Module.wardmedicOptions ? Module.wardmedicOptions.seed : -1; });

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wardmedic: cannot start the video: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  page->window = SDL_CreateWindow("Ward Medic", 0, 0, kDesignW, kDesignH, SDL_WINDOW_ALLOW_HIGHDPI);
  if (page->window) page->sdl = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED);
  if (page->window && !page->sdl) page->sdl = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_SOFTWARE);
  if (!page->sdl) {
    std::fprintf(stderr, "wardmedic: cannot draw in the page: %s\n", SDL_GetError());
    return 1;
  }
  page->input = std::make_unique<SdlInput>(page->window, page->sdl);
  SDL_AddEventWatch(watchLifecycle, nullptr);
  fitCanvas();
  // Browsers start the sound only after the first touch or key: the device opens then
  // (wardmedic_sound_allowed), or now if that touch came while the page was loading.
  page->audio = std::make_shared<engine::MixerAudio>(engine::MixerAudio::Open::later);
  if (EM_ASM_INT({ return Module.SDL2 && Module.SDL2.audioContext ? 1 : 0; })) page->audio->open();
  page->renderer = std::make_unique<engine::Renderer>(page->sdl, engine::Size(kDesignW, kDesignH));
  mark("video");
  int pw = kDesignW, ph = kDesignH;
  SDL_GetRendererOutputSize(page->sdl, &pw, &ph);

  // Most asset packages arrive while the game runs: a scene whose package is not here yet
  // waits for it (the page counts what has arrived).
  engine::assets::setSceneArrival(waitForFiles([](const std::string& scene) {
    return EM_ASM_DOUBLE({ return Module.wardmedicSceneArrived ? Module.wardmedicSceneArrived(UTF8ToString($0)) : 1; },
                         scene.c_str());
  }));

  BootOptions boot;
  boot.assetRoot = "/assets";
  page->store = std::make_shared<BrowserStore>(kStorePath);
  boot.store = page->store;
  boot.audio = page->audio;
  boot.host = std::make_shared<WebHostBridge>();
  boot.seed = seed >= 0 ? static_cast<uint64_t>(seed)
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  boot.renderer = page->renderer.get();
  boot.pixelWidth = pw;
  boot.pixelHeight = ph;
  platform::boot(boot);
  mark("title");

  EM_ASM({
    window.addEventListener('resize', function() { Module._wardmedic_resized(); });
  });
  page->lastMs = emscripten_get_now();
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}

}  // namespace platform

using platform::page;

// Entries the page's glue and its tests call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void wardmedic_resized() {
  if (page && page->input) platform::fitCanvas();
}

// The player's first touch, click or key: the page has made the sound's context.
EMSCRIPTEN_KEEPALIVE void wardmedic_sound_allowed() {
  if (page && page->audio) page->audio->open();
}

// The browser's back gesture.
EMSCRIPTEN_KEEPALIVE void wardmedic_back() {
  if (page && !engine::Director::instance().hasEnded()) engine::Director::instance().handleBackKey();
}

// The scene stack, the store and the statics as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* wardmedic_state() {
  static std::string s;
  s = platform::stateJson();
  return s.c_str();
}

// With the manual clock: handles the input that has arrived, then runs the game
// `seconds` forward in steps of 1/60 s and draws the last.
EMSCRIPTEN_KEEPALIVE void wardmedic_advance(double seconds) {
  if (!page || engine::Director::instance().hasEnded()) return;
  platform::pollInput();
  int steps = static_cast<int>(std::lround(seconds / platform::FramePacer::kStep));
  if (steps > 0) platform::runSteps(steps);
}

// The page's side of a save and of another tab's write (see BrowserStore).
EMSCRIPTEN_KEEPALIVE int wardmedic_store_save(int everything) {
  return page && page->store && page->store->save(everything != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void wardmedic_store_reload() {
  if (page && page->store) page->store->reload();
}
EMSCRIPTEN_KEEPALIVE int wardmedic_store_unsaved() { return page && page->store && page->store->unsaved() ? 1 : 0; }

// Sets a key and flushes, as the desktop's --set does: for the page's tests.
EMSCRIPTEN_KEEPALIVE void wardmedic_set_progress(const char* key, int value) {
  if (!page || !page->store) return;
  page->store->setInteger(key, value);
  page->store->flush();
}

// Work per drawn frame since the last call, as JSON; the record starts anew.
EMSCRIPTEN_KEEPALIVE const char* wardmedic_frame_stats() {
  static std::string s;
  if (!page) return "{}";
  s = page->stats.json();
  page->stats.clear();
  return s.c_str();
}
}
