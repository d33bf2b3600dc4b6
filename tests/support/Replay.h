#pragma once
// Runs the built `wardmedic` program headless on a script and gives back what it printed,
// so a test can check that a run played in the harness plays the same from the command line.
#include <string>
#include <utility>
#include <vector>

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
