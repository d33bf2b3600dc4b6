#pragma once
// Input scripts for unattended runs: one timed command a line.
//   T tap X Y | T down X Y | T move X Y | T up X Y | T drag X1 Y1 X2 Y2 DURATION
//   T back | T background | T foreground | T shot FILE.png | T quit
// T is absolute game seconds, or +S for S seconds after the previous line.
// Coordinates are design points, origin bottom-left. '#' starts a comment.
#include <string>
#include <vector>

namespace platform {

struct ScriptCommand {
  enum Kind { Tap, Down, Move, Up, Drag, Back, Background, Foreground, Shot, Quit } kind;
  double time;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double duration = 0;
  std::string file;
  int line;
};

// A whole, finite decimal number (nothing after it).
bool parseNumber(const std::string& text, double& out);

// On failure, error is "line N: reason" and out is left empty.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace platform
