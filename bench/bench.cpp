// wardmedic_bench: three measurements of the engine, each against its goal.
//
//  1. The cost of drawing one frame of a busy scene (320 rotated, scaled, translucent
//     sprites and a running particle system) through the engine, divided by the cost
//     of drawing the same quads straight with SDL_RenderGeometry. Both draw with the
//     software renderer into the same offscreen surface, interleaved, in one run.
//  2. Game seconds simulated per wall second for the title scene without drawing.
//  3. Milliseconds from the start of a headless game process to its first drawn
//     frame: the program is spawned and timed until it has written the frame and
//     exited, so the figure is an upper bound.
//
// Then the real game, played from a recorded input script (the first argument, or the
// longest play the tests leave in the build folder):
//  4. Every scene's busiest frame (the one covering the most pixels) drawn with the
//     software renderer at 640 x 960; goal <= 8 ms.
//  5. The whole script replayed headless from a fresh store: wall time (goal <= 2 s),
//     peak resident memory (goal <= 100 MB) and peak texture memory.
//  6. The spawned program's start-up split: to its first drawn frame (goal <= 100 ms),
//     writing the screenshot, and until it has exited.
//
// The last three lines of the output are the results of 1-3, one number each.
#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "bench/Measure.h"
#include "platform/Boot.h"


namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string assetRoot() {
  if (const char* dir = std::getenv("WARDMEDIC_ASSET_ROOT")) return dir;
  return bench::executableDir() + "/assets";
}

// ---------------------------------------------------------------- 1. drawing

constexpr int kSprites = 320;
constexpr int kW = 640, kH = 960;

struct SpritePlacement {
  float x, y, scale, rotation;
  uint8_t opacity;
};

Texture* makePicture() {
  // A 48 x 48 picture with soft edges, so that blending does real work.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      int edge = std::min({x, y, 47 - x, 47 - y});
      uint8_t a = static_cast<uint8_t>(std::min(255, 64 + edge * 24));
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, uint8_t(40 + x * 4), uint8_t(200 - y * 3), 180, a);
    }
  Texture* t = Texture::createFromSurface(s, "<bench picture>");
  SDL_FreeSurface(s);
  t->retain();
  return t;
}

struct BusyScene {
  Scene* scene = nullptr;
  std::vector<Sprite*> sprites;
  std::vector<SpritePlacement> placements;
  ParticleSystem* particles = nullptr;
  Texture* picture = nullptr;
};

BusyScene buildBusyScene() {
  BusyScene b;
  b.picture = makePicture();
  b.scene = Scene::create();
  b.scene->retain();
  seedRandom(7);
  SpriteFrame frame;
  frame.texture = b.picture;
  frame.rect = Rect(0, 0, 48, 48);
  for (int i = 0; i < kSprites; ++i) {
    SpritePlacement s{static_cast<float>(random01() * kW), static_cast<float>(random01() * kH),
                 static_cast<float>(0.6 + random01() * 1.2), static_cast<float>(random01() * 360),
                 static_cast<uint8_t>(96 + randomInt(0, 159))};
    Sprite* sp = Sprite::createWithSpriteFrame(frame);
    sp->setPosition(s.x, s.y);
    sp->setScale(s.scale);
    sp->setRotation(s.rotation);
    sp->setOpacity(s.opacity);
    b.scene->addChild(sp);
    b.sprites.push_back(sp);
    b.placements.push_back(s);
  }
  ParticleSystem* p = ParticleSystem::createWithTotalParticles(600);
  p->setEmissionRate(300);
  p->setLife(2);
  p->setLifeVar(0.5f);
  p->setSpeed(120);
  p->setSpeedVar(40);
  p->setAngle(90);
  p->setAngleVar(60);
  p->setGravity({0, -40});
  p->setStartSize(24);
  p->setStartSizeVar(8);
  p->setEndSize(8);
  p->setStartColor({1, 0.8f, 0.3f, 1});
  p->setEndColor({1, 0.2f, 0.1f, 0.2f});
  p->setPosition(kW / 2.0f, kH / 3.0f);
  b.scene->addChild(p, 1);
  b.particles = p;
  return b;
}

// The same quads, computed and submitted directly: sprites in one call, particles in another.
class BareDraw {
 public:
  explicit BareDraw(SDL_Renderer* sdl) : sdl_(sdl) {}
  void frame(const BusyScene& b, SDL_Texture* sprite, SDL_Texture* particle) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    verts_.clear();
    idx_.clear();
    for (const SpritePlacement& s : b.placements) {
      float rad = s.rotation * 3.14159265f / 180.0f;
      float c = std::cos(rad) * s.scale, sn = std::sin(rad) * s.scale;
      const float off[4][2] = {{-24, -24}, {24, -24}, {-24, 24}, {24, 24}};
      const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
      for (int k = 0; k < 4; ++k) {
        float x = s.x + c * off[k][0] + sn * off[k][1];
        float y = s.y - sn * off[k][0] + c * off[k][1];
        push(x, y, uv[k][0], uv[k][1], SDL_Color{255, 255, 255, s.opacity});
      }
    }
    submit(sprite);
    ParticleSystem* p = b.particles;
    for (int i = 0; i < p->getParticleCount(); ++i) {
      Vec2 at = p->getParticlePosition(i);
      float h = p->getParticleSize(i) / 2;
      Color4F col = p->getParticleColor(i);
      auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      SDL_Color sc{byte(col.r), byte(col.g), byte(col.b), byte(col.a)};
      if (h <= 0 || sc.a == 0) continue;
      push(at.x - h, at.y - h, 0, 1, sc);
      push(at.x + h, at.y - h, 1, 1, sc);
      push(at.x - h, at.y + h, 0, 0, sc);
      push(at.x + h, at.y + h, 1, 0, sc);
    }
    submit(particle);
    SDL_RenderFlush(sdl_);
  }

 private:
  void push(float x, float y, float u, float v, SDL_Color c) {
    SDL_Vertex vx;
    vx.position = {x, kH - y};
    vx.color = c;
    vx.tex_coord = {u, v};
    verts_.push_back(vx);
  }
  void submit(SDL_Texture* t) {
    for (int q = 0; q < static_cast<int>(verts_.size()) / 4; ++q)
      for (int i : {0, 1, 2, 1, 3, 2}) idx_.push_back(q * 4 + i);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, t, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
  }
  SDL_Renderer* sdl_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
};

double differingPixels(SDL_Surface* a, SDL_Surface* b) {
  long n = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* ra = static_cast<uint8_t*>(a->pixels) + y * a->pitch;
    auto* rb = static_cast<uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(ra[x + k] - rb[x + k]));
      n += d > 8;
    }
  }
  return static_cast<double>(n) / (a->w * a->h);
}

double frameRatio() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  Renderer renderer(sdl, Size(kW, kH));
  Director& d = Director::instance();
  d.reset();
  d.setFrameSize(Size(kW, kH));
  d.setDesignResolutionSize(Size(kW, kH));
  d.setRenderer(&renderer);
  BusyScene b = buildBusyScene();
  d.runWithScene(b.scene);
  for (int i = 0; i < 150; ++i) d.step(1.0f / 60, false);  // the particle field fills up
  // The field is frozen from here on, so that both sides draw the very same quads.
  d.stopAnimation();

  auto engineFrame = [&] {
    d.drawScene();
    SDL_RenderFlush(sdl);
  };
  SDL_Texture* spriteTex = b.picture->sdlTexture(sdl);
  SDL_Texture* particleTex = ParticleSystem::defaultTexture()->sdlTexture(sdl);
  BareDraw bare(sdl);
  auto bareFrame = [&] { bare.frame(b, spriteTex, particleTex); };

  engineFrame();
  SDL_Surface* engineShot = SDL_DuplicateSurface(surface);
  bareFrame();
  double diff = differingPixels(engineShot, surface);
  SDL_FreeSurface(engineShot);

  // Short rounds, alternating which side goes first; the fastest round of each side is
  // the one least disturbed by other work on the machine.
  const int framesPerRound = 5, rounds = 40;
  std::vector<double> engineMs, bareMs;
  auto timeRound = [&](auto&& frameFn, std::vector<double>& out) {
    auto t0 = Clock::now();
    for (int i = 0; i < framesPerRound; ++i) frameFn();
    out.push_back(secondsSince(t0) * 1000 / framesPerRound);
  };
  for (int r = 0; r < rounds; ++r) {
    if (r % 2) {
      timeRound(engineFrame, engineMs);
      timeRound(bareFrame, bareMs);
    } else {
      timeRound(bareFrame, bareMs);
      timeRound(engineFrame, engineMs);
    }
  }
  double bestEngine = *std::min_element(engineMs.begin(), engineMs.end());
  double bestBare = *std::min_element(bareMs.begin(), bareMs.end());
  std::printf("busy frame: %d sprites + %d particles, %ld draw calls\n", kSprites, b.particles->getParticleCount(),
              renderer.drawCalls());
  std::printf("  engine %.3f ms, bare SDL %.3f ms per frame (fastest of %d rounds of %d frames)\n", bestEngine,
              bestBare, rounds, framesPerRound);
  std::printf("  medians: engine %.3f ms, bare SDL %.3f ms\n", median(engineMs), median(bareMs));
  std::printf("  pixels differing between the two pictures: %.4f%%\n", diff * 100);

  d.reset();
  d.setRenderer(nullptr);
  b.scene->release();
  drainAutoreleasePool();
  b.picture->release();
  TextureCache::instance().releaseDeviceTextures();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return bestEngine / bestBare;
}

// ---------------------------------------------------------------- 2. headless game speed

double headlessSpeed() {
  platform::BootOptions o;
  o.assetRoot = assetRoot();
  o.seed = 1;
  o.renderer = nullptr;
  platform::boot(o);
  Director& d = Director::instance();
  const float dt = 1.0f / 60;
  for (int i = 0; i < 600; ++i) d.step(dt, false);  // past the entrance animations
  std::vector<double> rates;
  for (int r = 0; r < 5; ++r) {
    const int frames = 60 * 200;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) d.step(dt, false);
    rates.push_back(frames * dt / secondsSince(t0));
  }
  std::printf("headless title scene: %.0f frames per wall second, %zu actions running, game time %.0f s\n",
              median(rates) * 60, d.actionManager().actionCount(), d.getTotalTime());
  platform::shutdown();
  return median(rates);
}

// ---------------------------------------------------------------- 3. start-up

// For comparison: boot inside this process (pictures decoded afresh) until the first
// frame is drawn.
double inProcessBootMs() {
  auto t0 = Clock::now();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  Renderer renderer(sdl, Size(kW, kH));
  platform::BootOptions o;
  o.assetRoot = assetRoot();
  o.renderer = &renderer;
  platform::boot(o);
  Director::instance().step(1.0f / 60, true);
  SDL_RenderFlush(sdl);
  double ms = secondsSince(t0) * 1000;
  platform::shutdown();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return ms;
}

double startupMs() {
  std::string exe = bench::executableDir() + "/wardmedic";
  if (access(exe.c_str(), X_OK) != 0) {
    std::printf("start-up: %s not found (build the wardmedic target)\n", exe.c_str());
    return -1;
  }
  std::string dir = std::filesystem::temp_directory_path().string() + "/wardmedic-bench-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string shot = dir + "/first.png", store = dir + "/store.txt", root = assetRoot();
  std::vector<double> times;
  for (int r = 0; r < 7; ++r) {
    auto t0 = Clock::now();
    int pid = 0;
    if (!bench::spawnQuiet(exe, {"--headless", "--seconds", "0", "--shot", shot, "--store", store, "--assets", root,
                                 "--seed", "1"},
                           pid))
      return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = secondsSince(t0) * 1000;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(shot)) {
      std::printf("start-up: the game did not draw its first frame (status %d)\n", status);
      return -1;
    }
    std::filesystem::remove(shot);
    times.push_back(ms);
  }
  std::filesystem::remove_all(dir);
  std::printf("start-up: spawned 'wardmedic --headless --seconds 0 --shot' %zu times; whole run until exit\n",
              times.size());
  return median(times);
}

// ---------------------------------------------------------------- 4-6. the real game

struct ScriptChoice {
  std::string file;
  std::vector<std::pair<std::string, int>> store;  // the store the recording started from
};

// The whole game from a fresh store once the tests record it; until then the heart case
// (recorded with the dress-up room and the pattern game already done), or the first
// visit kept with the sources.
ScriptChoice defaultScript() {
  std::string build = bench::executableDir();
  if (std::filesystem::exists(build + "/whole-game.script")) return {build + "/whole-game.script", {}};
  if (std::filesystem::exists(build + "/heart-case.script"))
    return {build + "/heart-case.script", {{"level", 1}, {"minigame1", 1}}};
  return {std::string(WARDMEDIC_SOURCE_DIR) + "/tests/scripts/first_visit.txt", {}};
}

const char* verdict(bool met) { return met ? "ok" : "MISSED"; }

bool realGame(const ScriptChoice& choice, bench::WholeGame& whole) {
  bench::Replay r;
  r.assetRoot = assetRoot();
  r.store = choice.store;
  std::string error;
  if (!bench::loadScript(choice.file, r.script, error)) {
    std::printf("script: %s\n", error.c_str());
    return false;
  }
  std::string preset;
  for (auto& [k, v] : r.store) preset += " " + k + "=" + std::to_string(v);
  std::printf("script: %s (%zu lines, store:%s)\n", choice.file.c_str(), r.script.size(),
              preset.empty() ? " fresh" : preset.c_str());

  // The whole game first, while this process is still small: the child starts from it.
  whole = bench::wholeGame(r);
  if (whole.ok)
    std::printf("whole game headless: %.3f s wall for %.1f game s (%ld frames, %d scenes run); peak resident %.1f MB, "
                "peak texture memory %.1f MB\n",
                whole.wallSeconds, whole.gameSeconds, whole.frames, whole.scenes, whole.peakResidentMB,
                whole.peakTextureMB);
  else
    std::printf("whole game headless: %s\n", whole.error.c_str());

  std::printf("busiest frame of each scene, software renderer %d x %d (best and median of %d draws):\n", r.width,
              r.height, r.repeats);
  for (const bench::SceneCost& c : bench::busiestFrames(r)) {
    std::printf("  %-22s %6.2f ms (median %6.2f)  frame %6ld, %4ld quads, %3ld draw calls, %5.2f screens of pixels"
                "%s  goal <= 8 ms: %s\n",
                c.scene.c_str(), c.bestMs, c.medianMs, c.frame, c.quads, c.drawCalls, c.pixels / (r.width * r.height),
                c.reproduced ? "" : " (replay differed)", verdict(c.medianMs <= 8));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ScriptChoice choice = defaultScript();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--set" && i + 1 < argc) {
      std::string kv = argv[++i];
      size_t eq = kv.find('=');
      if (eq == std::string::npos) return std::fprintf(stderr, "--set needs KEY=INT\n"), 2;
      choice.store.emplace_back(kv.substr(0, eq), std::atoi(kv.c_str() + eq + 1));
    } else if (!arg.empty() && arg[0] != '-') {
      choice = {arg, {}};
    } else {
      std::fprintf(stderr, "usage: wardmedic_bench [SCRIPT [--set KEY=INT]...]\n");
      return 2;
    }
  }
  bench::WholeGame whole;
  bool played = realGame(choice, whole);
  bench::StartupSplit split = bench::startupSplit(bench::executableDir() + "/wardmedic", assetRoot(), 7);
  if (split.ok)
    std::printf("start-up of the spawned program: first drawn frame %.1f ms (goal <= 100 ms: %s), screenshot "
                "written %.1f ms later, exited at %.1f ms\n",
                split.firstFrameMs, verdict(split.firstFrameMs <= 100), split.shotMs, split.exitMs);
  else
    std::printf("start-up split: %s\n", split.error.c_str());
  if (played && whole.ok)
    std::printf("whole game goals: wall %.3f s <= 2 s: %s; peak resident %.1f MB <= 100 MB: %s\n", whole.wallSeconds,
                verdict(whole.wallSeconds <= 2), whole.peakResidentMB, verdict(whole.peakResidentMB <= 100));

  double ratio = frameRatio();
  double speed = headlessSpeed();
  std::printf("start-up inside this process, boot to first drawn frame: %.1f ms\n", inProcessBootMs());
  double startup = startupMs();
  std::printf("goals: ratio <= 1.15, game seconds per second >= 1000, start-up <= 250 ms\n");
  std::printf("engine-vs-bare-sdl-frame-ratio: %.3f\n", ratio);
  std::printf("headless-game-seconds-per-second: %.0f\n", speed);
  std::printf("startup-to-first-frame-ms: %.1f\n", startup);
  return 0;
}
