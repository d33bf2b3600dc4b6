/*
 * Turns argv into an Options in one left-to-right pass that stops at the first bad argument. Each
 * argument is split into a name and an optional inline value, then matched in an if chain whose
 * branches share three small helpers for flags, values and duplicates. On failure the error text
 * names the argument, and the Options keeps what was read before it, so callers must use it only
 * after a true result. Nothing is opened or stored here: file names are passed on as text, and
 * --set pairs wait in a list for the host to apply.
 */
#include "platform/CommandLine.h"

#include "engine/Store.h"
#include "platform/Script.h"
#include "shared/Progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

// Succeeds only when the whole text is one number that fits Int: "12x" leaves ptr short of last,
// and an out-of-range value sets ec. from_chars skips no spaces and takes no plus sign, so " 5"
// and "+5" fail too.
template <typename Int>
bool parseInteger(const std::string& text, Int& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && first != last;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string usageText() {
  return "usage: wardmedic [options]\n"
         "  --headless          run without a window\n"
         "  --seconds S         quit after S seconds of game time\n"
         "  --script FILE       play the timed input commands in FILE\n"
         "  --shot FILE.png     save the last frame as a PNG picture when quitting\n"
         "  --store FILE        keep progress in FILE instead of the default location\n"
         "  --set KEY=INT       set a progress key before start, even lower (repeatable)\n"
         "  --seed N            seed the random generator with N\n"
         "  --assets DIR        read pictures, sounds and fonts from DIR\n"
         "  --dump-state        print the game state when quitting\n"
         "  --parental-gate     ask a grown-up before opening any link\n"
         "  --help              show this text\n"
         "  --version           show the version\n";
}

// Options may come in any order. Parsing does not stop at --help or --version, so a bad argument
// after them still makes the line invalid.
bool parseCommandLine(int argc, char** argv, Options& out, std::string& error) {
  out = Options{};
  bool seenSeconds = false, seenScript = false, seenShot = false, seenStore = false, seenAssets = false;
  for (int i = 1; i < argc; ++i) {
    // A null entry is read as empty text and ends up refused as an unexpected argument.
    std::string arg = argv[i] ? argv[i] : "";
    std::string name = arg, value;
    bool inlineValue = false;
    // The double dash has to be tested before the single one, which it also matches. Only the
    // first '=' splits, so --set=KEY=3 gives the name --set and the value KEY=3.
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return false;
    } else {
      error = "unexpected argument '" + arg + "'";
      return false;
    }

    auto flag = [&](bool& target) {
      if (inlineValue) {
        error = "option '" + name + "' takes no value";
        return false;
      }
      target = true;
      return true;
    };
    // Takes the inline value if there is one, else the next argument, moving the outer loop's i
    // past it so that it is not parsed as an option. The next argument is taken whatever it looks
    // like, even with leading dashes. An empty value, as in --store=, is refused.
    auto takeValue = [&](const char* what) {
      if (!inlineValue) {
        if (i + 1 >= argc || !argv[i + 1]) {
          error = "option '" + name + "' needs " + what;
          return false;
        }
        value = argv[++i];
      }
      if (value.empty()) {
        error = "option '" + name + "' needs " + what;
        return false;
      }
      return true;
    };
    // Called before takeValue, so a repeated option is reported as such even when its second value
    // is missing.
    auto once = [&](bool& seen) {
      if (seen) {
        error = "option '" + name + "' given twice";
        return false;
      }
      seen = true;
      return true;
    };

    if (name == "--headless") {
      if (!flag(out.headless)) return false;
    } else if (name == "--dump-state") {
      if (!flag(out.dumpState)) return false;
    } else if (name == "--parental-gate") {
      if (!flag(out.parentalGate)) return false;
    } else if (name == "--help") {
      if (!flag(out.help)) return false;
    } else if (name == "--version") {
      if (!flag(out.version)) return false;
    } else if (name == "--seconds") {
      if (!once(seenSeconds) || !takeValue("a number of seconds")) return false;
      // Negative input is refused because a negative Options::seconds means that no limit was
      // given.
      if (!parseNumber(value, out.seconds) || out.seconds < 0) {
        error = "option '--seconds': '" + value + "' is not a non-negative number";
        return false;
      }
      if (out.seconds > kMaxScriptSeconds) {
        error = "option '--seconds': '" + value + "' is more than 24 hours of game time";
        return false;
      }
    } else if (name == "--script") {
      if (!once(seenScript) || !takeValue("a file")) return false;
      out.script = value;
    } else if (name == "--shot") {
      if (!once(seenShot) || !takeValue("a file ending in .png")) return false;
      // A size of 4 is the bare suffix ".png" with no name before it.
      if (!endsWith(value, ".png") || value.size() == 4) {
        error = "option '--shot': '" + value + "' does not end in .png";
        return false;
      }
      out.shot = value;
    } else if (name == "--store") {
      if (!once(seenStore) || !takeValue("a file")) return false;
      out.store = value;
    } else if (name == "--assets") {
      if (!once(seenAssets) || !takeValue("a folder")) return false;
      out.assets = value;
    } else if (name == "--set") {
      if (!takeValue("KEY=INT")) return false;
      // This second split is inside the value: KEY=3 gives KEY and 3, while KEY=1=2 leaves "1=2",
      // which parseInteger refuses.
      size_t eq = value.find('=');
      std::string key = eq == std::string::npos ? value : value.substr(0, eq);
      int number = 0;
      if (eq == std::string::npos || !engine::isValidStoreKey(key)) {
        error = "option '--set': '" + value + "' is not KEY=INT with KEY made of letters, digits and _";
        return false;
      }
      if (!parseInteger(value.substr(eq + 1), number)) {
        error = "option '--set': '" + value.substr(eq + 1) + "' is not a 32-bit integer";
        return false;
      }
      const auto& known = keys::all();
      // A well-formed key must also be a known one, so a misspelt name stops the start with the
      // list of valid keys.
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        std::string names;
        for (const auto& k : known) names += (names.empty() ? "" : ", ") + k;
        error = "option '--set': '" + key + "' is not a progress key (" + names + ")";
        return false;
      }
      // Repeats of a key are kept, since the host applies the pairs in this order.
      out.sets.emplace_back(key, number);
    } else if (name == "--seed") {
      // once works on a copy, so haveSeed turns true only after the number has parsed. The
      // separate flag lets a seed of 0 count as given.
      bool seenSeed = out.haveSeed;
      if (!once(seenSeed) || !takeValue("a number")) return false;
      if (!parseInteger(value, out.seed)) {
        error = "option '--seed': '" + value + "' is not an unsigned 64-bit integer";
        return false;
      }
      out.haveSeed = true;
    } else {
      error = "unknown option '" + name + "'";
      return false;
    }
  }
  return true;
}

}  // namespace platform
