#pragma once
// The desktop program's command line. Pure parsing, no side effects.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Options {
  bool headless = false;
  double seconds = -1;  // run this long, then quit; negative: until the player quits
  std::string script, shot, store, assets;
  std::vector<std::pair<std::string, int>> sets;  // --set KEY=INT, in the order given
  bool haveSeed = false;
  uint64_t seed = 0;
  bool dumpState = false, help = false, version = false;
  bool parentalGate = false;
};

// False with a reason naming the offending argument when the line is not valid.
bool parseCommandLine(int argc, char** argv, Options& out, std::string& error);
std::string usageText();

}  // namespace platform
