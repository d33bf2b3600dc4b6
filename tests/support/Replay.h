#pragma once
// Runs the built `wardmedic` program headless on a script and gives back what it printed,
// so a test can check that a run played in the harness plays the same from the command line.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Harness.h"

struct ProgramRun {
  int status = -1;     // exit status, or -1 when the program could not run
  std::string output;  // standard output
};

// `args` follow the program name; no shell is involved.
ProgramRun runGame(const std::vector<std::string>& args);

// Writes `script` to a temporary file and runs the game headless on it with a fresh store
// holding `store`, the given seed and --dump-state, for `seconds` of game time.
ProgramRun replayScript(const std::string& script, const std::vector<std::pair<std::string, int>>& store,
                        unsigned long long seed, double seconds);

// Replays everything `h` was given, from the store and seed it started with, for as long
// as it ran. `keepAs`, when set, also leaves the script in the build folder under that name
// for anyone who wants to watch the run.
ProgramRun replayHarness(const Harness& h, const Harness::Config& config, const std::string& keepAs = "");
