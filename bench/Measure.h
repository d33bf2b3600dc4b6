#pragma once
// The benchmark's measurements of the real game, played from recorded input scripts:
// the busiest frame of every scene, the whole game replayed headless, and the split
// start-up of the spawned program. Each call boots and shuts the game down itself.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Script.h"

namespace bench {

struct Replay {
  std::string assetRoot;
  std::vector<platform::ScriptCommand> script;
  std::vector<std::pair<std::string, int>> store;  // written into the fresh store first
  uint64_t seed = 1;
  int width = 640, height = 960;  // the software renderer's surface
  int repeats = 15;               // timed draws of each busiest frame
};

// The folder of the running program (the build folder, where its scripts and assets lie).
std::string executableDir();

// Reads and parses a script file; false with a reason.
bool loadScript(const std::string& file, std::vector<platform::ScriptCommand>& out, std::string& error);

struct SceneCost {
  std::string scene;
  long frame = 0;  // frames stepped since boot
  long quads = 0, drawCalls = 0;
  double pixels = 0;  // output pixels covered
  double bestMs = 0, medianMs = 0;
  bool reproduced = false;  // the timed replay drew the same frame as the survey
};

// One entry per scene that was on top while the script played, in order of first
// appearance: the frame that covered the most pixels, drawn again `repeats` times.
std::vector<SceneCost> busiestFrames(const Replay& r);

struct WholeGame {
  bool ok = false;
  std::string error;
  double wallSeconds = 0, gameSeconds = 0;
  long frames = 0;
  double peakResidentMB = 0;  // of the process that played it
  double peakTextureMB = 0;
  int scenes = 0;  // scenes run one after the other, the first included
};

// The script played without drawing, as the headless program plays it, in a child
// process of its own so that its memory is its own.
WholeGame wholeGame(const Replay& r);

struct StartupSplit {
  bool ok = false;
  std::string error;
  double firstFrameMs = 0;  // spawn until the screenshot file is created
  double shotMs = 0;        // writing the screenshot
  double exitMs = 0;        // spawn until the program has exited
};

// Spawns `exe --headless --seconds 0 --shot FILE` `rounds` times and gives the median
// of each part.
StartupSplit startupSplit(const std::string& exe, const std::string& assetRoot, int rounds);

// Starts `exe` with `args` (after the program name), its standard error going nowhere.
// False when it could not be started.
bool spawnQuiet(const std::string& exe, std::vector<std::string> args, int& pid);

}  // namespace bench
