// Replays of a script inside this process: the busiest frame of each scene, and the
// whole game without drawing.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "bench/Measure.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "engine/Texture.h"
#include "platform/Boot.h"
#include "platform/ScriptPlayer.h"

namespace bench {

// Replays a recorded script against the real game. A Session boots the game in its constructor and
// shuts it down in its destructor, and since both act on the shared Director, one must be gone
// before the next is made. play steps that booted game and hands each frame number to a callback
// that does the measuring. busiestFrames plays twice, first to find the heaviest frames and then
// to time them by number, while wholeGame plays once in a forked child and gets its figures back
// as text through a pipe.
std::string executableDir() {
  char buf[4096];
  // readlink adds no terminator, so one byte is kept free for it.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  return std::filesystem::path(buf).parent_path().string();
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// One boot of the game on a fresh store in a temporary folder, with an offscreen
// software renderer; everything is undone when it goes.
class Session {
 public:
  Session(const Replay& r, bool withRenderer) {
    char tmpl[] = "/tmp/wardmedic-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    dir_ = d ? d : "";
    auto store = std::make_shared<engine::FileStore>(dir_ + "/store.txt");
    // The presets go in before boot, so that the game starts from them.
    for (auto& [key, value] : r.store) store->setInteger(key, value);
    if (!r.store.empty()) store->flush();
    engine::setLogSink([](const std::string&) {});
    if (withRenderer) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_RGBA32);
      // A failure at either step leaves renderer_ null, which busiestFrames tests for.
      sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
      if (sdl_) renderer_ = std::make_unique<engine::Renderer>(sdl_, engine::Size(640, 960));
    }
    platform::BootOptions o;
    o.assetRoot = r.assetRoot;
    o.store = store;
    o.seed = r.seed;
    o.renderer = renderer_.get();
    o.pixelWidth = r.width;
    o.pixelHeight = r.height;
    platform::boot(o);
  }
  // The order matters: the game goes first because it was given the raw renderer pointer, then the
  // engine's renderer, then the SDL renderer it wraps, and last the surface that one draws into.
  ~Session() {
    platform::shutdown();
    engine::setStore(nullptr);
    engine::setLogSink(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  engine::Renderer* renderer() const { return renderer_.get(); }
  SDL_Renderer* sdl() const { return sdl_; }

 private:
  std::string dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::Renderer> renderer_;
};

// Steps the game through the script as the headless program does (input before each
// frame, until one second after the last line, a quit line or the game's end), calling
// `frame` after each step with the number of frames stepped so far.
void play(const Replay& r, bool draw, const std::function<void(long)>& frame) {
  platform::ScriptPlayer player(r.script);
  const double limit = player.lastTime() + 1.0;
  auto& d = engine::Director::instance();
  bool quit = false;
  double now = 0;
  // The tolerance absorbs the rounding error of adding 1/60 repeatedly. With the last line at 2 s
  // the limit is 3 s, and 180 frames are stepped even if the sum ends a hair below 3. A quit seen
  // by run still lets its own frame be stepped and reported.
  for (long n = 1; !quit && !d.hasEnded() && now < limit - 1e-9; ++n) {
    player.run(now, quit, [](const std::string&) {});
    d.step(static_cast<float>(kStep), draw);
    now += kStep;
    frame(n);
  }
}

std::string topScene() {
  auto names = platform::sceneStackNames();
  return names.empty() ? std::string("(none)") : names.back();
}

double residentPeakMB() {
  std::ifstream in("/proc/self/status");
  // The kernel gives this peak in kB: "VmHWM: 51200 kB" yields 50. Without such a line the result
  // is 0.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

}  // namespace

bool loadScript(const std::string& file, std::vector<platform::ScriptCommand>& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!platform::parseScript(ss.str(), out, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

std::vector<SceneCost> busiestFrames(const Replay& r) {
  std::vector<SceneCost> costs;
  // The survey: every frame drawn, the heaviest one of each scene kept.
  {
    // The inner block ends this session before the second one boots.
    Session s(r, true);
    if (!s.renderer()) return costs;
    play(r, true, [&](long n) {
      std::string scene = topScene();
      auto it = std::find_if(costs.begin(), costs.end(), [&](const SceneCost& c) { return c.scene == scene; });
      if (it == costs.end()) it = costs.insert(costs.end(), SceneCost{scene});
      const engine::Renderer& rd = *s.renderer();
      // Of equally heavy frames the first is kept. A scene that covers no pixels stays at frame 0,
      // which play never reports, so it is left untimed.
      if (rd.pixelsCovered() > it->pixels) {
        it->frame = n;
        it->pixels = rd.pixelsCovered();
        it->quads = rd.quadsDrawn();
        it->drawCalls = rd.drawCalls();
      }
    });
  }
  // The same play again, each of those frames drawn `repeats` times when it comes up.
  Session s(r, true);
  auto& d = engine::Director::instance();
  play(r, true, [&](long n) {
    for (SceneCost& c : costs) {
      if (c.frame != n) continue;
      // Compared before the redraws, while the counters still describe the frame that the step
      // drew.
      c.reproduced = s.renderer()->quadsDrawn() == c.quads && s.renderer()->pixelsCovered() == c.pixels;
      std::vector<double> ms;
      for (int i = 0; i < std::max(1, r.repeats); ++i) {
        auto t0 = Clock::now();
        d.drawScene();
        // SDL may queue drawing commands, so the flush brings their real work inside the timed
        // span.
        SDL_RenderFlush(s.sdl());
        ms.push_back(msSince(t0));
      }
      std::sort(ms.begin(), ms.end());
      c.bestMs = ms.front();
      // With 15 draws this is the eighth fastest; an even number takes the upper of the two middle
      // ones.
      c.medianMs = ms[ms.size() / 2];
    }
  });
  return costs;
}

WholeGame wholeGame(const Replay& r) {
  WholeGame w;
  int fds[2];
  if (pipe(fds) != 0) {
    w.error = "no pipe";
    return w;
  }
  // Text still buffered here would otherwise be copied into the child.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    w.error = "cannot fork";
    return w;
  }
  if (pid == 0) {
    close(fds[0]);
    WholeGame c;
    auto t0 = Clock::now();
    {
      Session s(r, true);
      size_t peak = engine::TextureCache::bytesInUse();
      const engine::Scene* shown = nullptr;
      play(r, false, [&](long n) {
        c.frames = n;
        peak = std::max(peak, engine::TextureCache::bytesInUse());
        const engine::Scene* top = engine::Director::instance().getRunningScene();
        // Counts changes of the running scene, so a return to an earlier scene counts again.
        if (top != shown) ++c.scenes;
        shown = top;
      });
      c.gameSeconds = c.frames * kStep;
      c.peakTextureMB = peak / (1024.0 * 1024.0);
    }
    // Read after the block, so the time includes boot and shutdown as well as play.
    c.wallSeconds = msSince(t0) / 1000;
    c.peakResidentMB = residentPeakMB();
    char line[256];
    int n = std::snprintf(line, sizeof line, "%.6f %.6f %ld %.3f %.3f %d\n", c.wallSeconds, c.gameSeconds, c.frames,
                          c.peakResidentMB, c.peakTextureMB, c.scenes);
    ssize_t written = write(fds[1], line, static_cast<size_t>(n));
    // _exit skips the exit handlers and stdio buffers inherited from the parent.
    _exit(written == n ? 0 : 1);
  }
  // The parent must drop its own writing end, or the read loop below would never see the end of
  // the pipe.
  close(fds[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A crash, a failed write or an incomplete line all end here. The status in the message is the
  // raw wait status, so exit code 1 shows as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lf %lf %ld %lf %lf %d", &w.wallSeconds, &w.gameSeconds, &w.frames,
                  &w.peakResidentMB, &w.peakTextureMB, &w.scenes) != 6) {
    w.error = "the replay did not finish (status " + std::to_string(status) + ")";
    return w;
  }
  w.ok = true;
  return w;
}

}  // namespace bench
