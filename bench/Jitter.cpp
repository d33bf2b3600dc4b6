// wardmedic_jitter: how forgiving the game is of small fingers. The whole-game input
// (the script the whole-game test records, or the first argument) is replayed from a
// fresh store, 20 times for each spread, with every touch moved by a seeded uniform
// random offset within ±spread design points in each coordinate: a tap by one offset,
// a drag's points by one offset at its start that turns into another at its end (the
// points between are moved by the blend of the two, so the finger still travels in one
// piece). A replay succeeds when the celebration comes up; for the others the scene
// they stopped in is printed. Points stay on the screen.
//
//   wardmedic_jitter [SCRIPT] [--spread S]... [--replays N]
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "platform/Boot.h"
#include "platform/ScriptPlayer.h"

namespace {

using platform::ScriptCommand;
constexpr double kStep = 1.0 / 60;
constexpr float kWidth = 640, kHeight = 960;

// A small seeded generator (the same figures on every machine).
struct Random {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [-spread, spread].
  float within(float spread) { return static_cast<float>((next() >> 11) * 0x1.0p-53 * 2 - 1) * spread; }
};

struct Offset {
  float dx = 0, dy = 0;
};

void shift(float& x, float& y, Offset o, Offset to, float t) {
  x = std::clamp(x + o.dx + (to.dx - o.dx) * t, 0.0f, kWidth - 1);
  y = std::clamp(y + o.dy + (to.dy - o.dy) * t, 0.0f, kHeight - 1);
}

// The script with every touch moved: each gesture (a down, its moves, its up; or a
// scripted drag) gets an offset for its start and one for its end.
std::vector<ScriptCommand> jittered(std::vector<ScriptCommand> script, float spread, uint64_t seed) {
  Random rnd{seed};
  for (size_t i = 0; i < script.size(); ++i) {
    ScriptCommand& c = script[i];
    if (c.kind == ScriptCommand::Tap) {
      Offset o{rnd.within(spread), rnd.within(spread)};
      shift(c.x1, c.y1, o, o, 0);
    } else if (c.kind == ScriptCommand::Drag) {
      Offset a{rnd.within(spread), rnd.within(spread)}, b{rnd.within(spread), rnd.within(spread)};
      shift(c.x1, c.y1, a, a, 0);
      shift(c.x2, c.y2, b, b, 0);
    } else if (c.kind == ScriptCommand::Down) {
      // The gesture runs to its up (or up to the next down, or the script's end).
      size_t end = i + 1;
      while (end < script.size() && script[end].kind != ScriptCommand::Up && script[end].kind != ScriptCommand::Down)
        ++end;
      if (end == script.size() || script[end].kind == ScriptCommand::Down) --end;
      Offset a{rnd.within(spread), rnd.within(spread)};
      Offset b = a;
      size_t moves = 0;
      for (size_t k = i + 1; k <= end; ++k) moves += script[k].kind == ScriptCommand::Move;
      if (moves > 0) b = {rnd.within(spread), rnd.within(spread)};
      size_t seen = 0;
      for (size_t k = i; k <= end; ++k) {
        ScriptCommand& g = script[k];
        if (g.kind == ScriptCommand::Move) ++seen;
        if (g.kind != ScriptCommand::Down && g.kind != ScriptCommand::Move && g.kind != ScriptCommand::Up) continue;
        float t = moves == 0 ? 0.0f : static_cast<float>(seen) / moves;
        shift(g.x1, g.y1, a, b, t);
      }
      i = end;
    }
  }
  return script;
}

// The moved script as a file the headless program can play (JITTER_KEEP=DIR keeps them).
void writeScript(const std::vector<ScriptCommand>& script, const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return;
  static const char* names[] = {"tap", "down", "move", "up", "drag"};
  for (const ScriptCommand& c : script) {
    if (c.kind > ScriptCommand::Drag) continue;
    std::fprintf(f, "%.9f %s %.6f %.6f", c.time, names[c.kind], c.x1, c.y1);
    if (c.kind == ScriptCommand::Drag) std::fprintf(f, " %.6f %.6f %.6f", c.x2, c.y2, c.duration);
    std::fprintf(f, "\n");
  }
  std::fclose(f);
}

struct Outcome {
  bool celebrated = false;
  std::string stoppedIn;
  double since = 0;  // game seconds when that scene came up
  std::vector<std::string> tops;  // the scene on top at every frame
};

// Where a moved replay first parted from the unmoved one: the scene it was in then (a
// step the moved touches missed keeps it there, and the rest of the input lands
// elsewhere), the game time, and the scene the unmoved replay had gone on to.
std::string parting(const Outcome& moved, const Outcome& exact) {
  size_t n = std::min(moved.tops.size(), exact.tops.size());
  for (size_t i = 0; i < n; ++i) {
    if (moved.tops[i] == exact.tops[i]) continue;
    char line[160];
    std::snprintf(line, sizeof line, "; parted in %s at %.1f s (unmoved: %s)", moved.tops[i].c_str(), i * kStep,
                  exact.tops[i].c_str());
    return line;
  }
  return "";
}

// One replay from a fresh store, without drawing, as the headless program plays it.
Outcome play(const std::string& assetRoot, const std::vector<ScriptCommand>& script) {
  char tmpl[] = "/tmp/wardmedic-jitter-XXXXXX";
  const char* d = mkdtemp(tmpl);
  std::string dir = d ? d : "/tmp";
  engine::setLogSink([](const std::string&) {});
  platform::BootOptions o;
  o.assetRoot = assetRoot;
  o.store = std::make_shared<engine::FileStore>(dir + "/store.txt");
  platform::boot(o);

  Outcome out;
  platform::ScriptPlayer player(script);
  const double limit = player.lastTime() + 1.0;
  auto& director = engine::Director::instance();
  bool quit = false;
  double now = 0;
  for (; !quit && !director.hasEnded() && now < limit - 1e-9; now += kStep) {
    player.run(now, quit, [](const std::string&) {});
    director.step(static_cast<float>(kStep), false);
    auto names = platform::sceneStackNames();
    std::string top = names.empty() ? "(none)" : names.back();
    if (top == "LastScene") out.celebrated = true;
    if (top != out.stoppedIn) {
      out.stoppedIn = top;
      out.since = now;
    }
    out.tops.push_back(top);
  }
  platform::shutdown();
  engine::setStore(nullptr);
  engine::setLogSink(nullptr);
  std::error_code ec;
  if (d) std::filesystem::remove_all(dir, ec);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptFile = bench::executableDir() + "/whole-game.script";
  std::vector<float> spreads;
  int replays = 20;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--spread") && i + 1 < argc)
      spreads.push_back(std::strtof(argv[++i], nullptr));
    else if (!std::strcmp(argv[i], "--replays") && i + 1 < argc)
      replays = std::max(1, std::atoi(argv[++i]));
    else
      scriptFile = argv[i];
  }
  if (spreads.empty()) spreads = {15, 10, 25};
  const char* root = std::getenv("WARDMEDIC_ASSET_ROOT");
  std::string assetRoot = root ? root : bench::executableDir() + "/assets";

  std::vector<ScriptCommand> script;
  std::string error;
  if (!bench::loadScript(scriptFile, script, error)) {
    std::fprintf(stderr, "%s (the whole-game test records it: ctest -R WholeGame)\n", error.c_str());
    return 1;
  }
  Outcome exact = play(assetRoot, script);
  std::printf("unmoved: %s\n", exact.celebrated ? "reaches the celebration" : "does NOT reach the celebration");
  for (float spread : spreads) {
    int reached = 0;
    std::string failures;
    for (int n = 0; n < replays; ++n) {
      std::vector<ScriptCommand> moved = jittered(script, spread, 1000 * static_cast<uint64_t>(spread) + n + 1);
      if (const char* keep = std::getenv("JITTER_KEEP")) writeScript(moved, std::string(keep) + "/jitter-" +
                                                                                std::to_string(static_cast<int>(spread)) + "-" + std::to_string(n + 1) + ".script");
      Outcome r = play(assetRoot, moved);
      if (r.celebrated) {
        ++reached;
        continue;
      }
      char line[160];
      std::snprintf(line, sizeof line, "\n  replay %2d stopped in %s (on top from %.1f s)", n + 1, r.stoppedIn.c_str(),
                    r.since);
      failures += line + parting(r, exact);
    }
    std::printf("±%g pt: %d of %d reach the celebration%s\n", spread, reached, replays, failures.c_str());
    std::fflush(stdout);
  }
  return 0;
}
