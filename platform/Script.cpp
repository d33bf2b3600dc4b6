/*
 * Turns script text into a list of timed commands, or into one error message that names the first
 * bad line. loadScript reads the file and hands its text to parseScript, which splits each line
 * into words, resolves the time, finds the command in kSyntax and checks the remaining words
 * against that row. Times may not decrease from line to line, and ScriptPlayer relies on that
 * order when it stops at the first command not yet due. Commands gather in a local list that
 * reaches the caller only when the whole text is good.
 */
#include "platform/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/FileRead.h"

namespace platform {
namespace {

bool parseCoordinate(const std::string& text, float& out) {
  double d = 0;
  // The limit lies just under the largest float (about 3.4e38), so the narrowing cast below cannot
  // overflow.
  if (!parseNumber(text, d) || std::fabs(d) > 3.0e38) return false;
  out = static_cast<float>(d);
  return true;
}

struct Syntax {
  const char* word;
  ScriptCommand::Kind kind;
  int points;  // number of X Y pairs
  bool duration;
  bool file;
  const char* usage;
};

// Each row tells parseScript how many words to expect and how to read them. The duration is read
// from word 6 and the file from word 2, so a row with a duration needs two points and a row with a
// file needs none.
const Syntax kSyntax[] = {
    {"tap", ScriptCommand::Tap, 1, false, false, "tap needs X Y"},
    {"down", ScriptCommand::Down, 1, false, false, "down needs X Y"},
    {"move", ScriptCommand::Move, 1, false, false, "move needs X Y"},
    {"up", ScriptCommand::Up, 1, false, false, "up needs X Y"},
    {"drag", ScriptCommand::Drag, 2, true, false, "drag needs X1 Y1 X2 Y2 DURATION"},
    {"back", ScriptCommand::Back, 0, false, false, "back takes no values"},
    {"background", ScriptCommand::Background, 0, false, false, "background takes no values"},
    {"foreground", ScriptCommand::Foreground, 0, false, false, "foreground takes no values"},
    {"shot", ScriptCommand::Shot, 0, false, true, "shot needs FILE.png"},
    {"quit", ScriptCommand::Quit, 0, false, false, "quit takes no values"},
};

}  // namespace

bool parseNumber(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // from_chars stops quietly at the first character it cannot use and accepts "inf" and "nan",
  // hence the end and finiteness checks. "3x" returns false yet has already stored 3 in out.
  return ec == std::errc() && ptr == last && first != last && std::isfinite(out);
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::vector<ScriptCommand> commands;
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string raw;
  int lineNo = 0, shots = 0;
  double previous = 0, dragTotal = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> tok;
    for (std::string w; words >> w;) tok.push_back(w);
    if (tok.empty()) continue;

    ScriptCommand cmd{};
    cmd.line = lineNo;
    const std::string& t = tok[0];
    bool relative = t[0] == '+';
    double value = 0;
    // from_chars takes no leading plus, so it is cut off first; a lone "+" leaves an empty text,
    // which is refused.
    if (!parseNumber(relative ? t.substr(1) : t, value) || value < 0) {
      return fail("bad time '" + t + "' (seconds, or +seconds after the previous line)");
    }
    cmd.time = relative ? previous + value : value;
    if (!std::isfinite(cmd.time) || cmd.time > kMaxScriptSeconds) {
      return fail("time '" + t + "' is past 24 hours of game time");
    }
    if (cmd.time < previous) return fail("time goes backwards");
    if (tok.size() < 2) return fail("missing command after the time");

    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntax) {
      if (tok[1] == s.word) syntax = &s;
    }
    if (!syntax) return fail("unknown command '" + tok[1] + "'");
    cmd.kind = syntax->kind;

    // Time and command make 2, so drag wants 2 + 4 + 1 = 7 words and shot 3. The exact match makes
    // the tok indexes below valid.
    size_t wanted = 2 + 2 * syntax->points + (syntax->duration ? 1 : 0) + (syntax->file ? 1 : 0);
    if (tok.size() != wanted) return fail(syntax->usage);
    if (syntax->points >= 1) {
      if (!parseCoordinate(tok[2], cmd.x1) || !parseCoordinate(tok[3], cmd.y1)) {
        return fail(std::string(syntax->usage) + " as finite numbers");
      }
    }
    if (syntax->points >= 2) {
      if (!parseCoordinate(tok[4], cmd.x2) || !parseCoordinate(tok[5], cmd.y2)) {
        return fail(std::string(syntax->usage) + " as finite numbers");
      }
    }
    if (syntax->duration) {
      if (!parseNumber(tok[6], cmd.duration) || cmd.duration < 0) {
        return fail("drag DURATION must be a non-negative number of seconds");
      }
      if (cmd.duration > kMaxScriptSeconds) return fail("drag DURATION is longer than 24 hours");
      if (cmd.time + cmd.duration > kMaxScriptSeconds) return fail("drag ends past 24 hours of game time");
      dragTotal += cmd.duration;
      // Overlapping drags can each end in time and still fail here: two of 50,000 s from time 0
      // add up to 100,000, over 86,400.
      if (dragTotal > kMaxScriptSeconds) return fail("the drags add up to more than 24 hours of game time");
    }
    if (syntax->file) {
      const std::string& f = tok[2];
      // A bare ".png" has no name before the ending and is refused; the match is case-sensitive.
      if (f.size() <= 4 || f.compare(f.size() - 4, 4, ".png") != 0) {
        return fail("shot file '" + f + "' does not end in .png");
      }
      cmd.file = f;
      if (++shots > kMaxScriptShots) return fail("more than " + std::to_string(kMaxScriptShots) + " shots");
    }
    if (commands.size() >= kMaxScriptCommands) {
      return fail("more than " + std::to_string(kMaxScriptCommands) + " commands");
    }
    // This is the start time, even for a drag: "+1" after a drag at 2 lasting 3 means 3, not 6.
    previous = cmd.time;
    commands.push_back(std::move(cmd));
  }
  out = std::move(commands);
  return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  engine::FileRead file = engine::readRegularFile(path, kMaxScriptBytes);
  if (file.status != engine::FileRead::Ok) {
    error = "cannot read script " + path + ": " + file.reason;
    return false;
  }
  if (!parseScript(file.text, out, error)) {
    error = "script " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace platform
