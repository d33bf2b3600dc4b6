#pragma once
// Input scripts for unattended runs: one timed command a line.
//   T tap X Y | T down X Y | T move X Y | T up X Y | T drag X1 Y1 X2 Y2 DURATION
//   T back | T background | T foreground | T shot FILE.png | T quit
// T is absolute game seconds, or +S for S seconds after the previous line.
// Coordinates are design points, origin bottom-left. '#' starts a comment.
#include <cstddef>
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

// Script times, drag durations and --seconds stay within a day of game time, so an
// unattended run always ends.
inline constexpr double kMaxScriptSeconds = 24 * 3600;
// Larger script files are refused.
inline constexpr size_t kMaxScriptBytes = 4 << 20;
// Bounds of a whole script, so that the run as a whole ends soon, not only each line: it
// ends within a day of game time, its drags together last at most a day (overlapping
// drags each send a move every frame), and it has at most so many commands and shots
// (a shot takes a picture encode of wall time: 10,000 are a few minutes; a frame every
// 0.25 s of the whole game is about 2,000).
inline constexpr size_t kMaxScriptCommands = 100'000;
inline constexpr int kMaxScriptShots = 10'000;

// A whole, finite decimal number (nothing after it).
bool parseNumber(const std::string& text, double& out);

// On failure, error is "line N: reason" and out is left empty. A leading byte-order mark
// is skipped.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Reads and parses a script file (a regular file of at most kMaxScriptBytes); on failure
// error says why ("not a regular file", "line N: ...").
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace platform
