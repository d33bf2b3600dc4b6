// The command line: arguments are the input split at NUL bytes.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/CommandLine.h"
#include "platform/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"wardmedic"};
  std::string current;
  // Two NULs in a row give an empty argument, while one at the very end adds nothing: a, NUL, NUL,
  // b gives "a", "" and "b".
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so args must not change from here on.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  platform::Options o;
  std::string error;
  if (platform::parseCommandLine(static_cast<int>(args.size()), argv.data(), o, error)) {
    FUZZ_CHECK(o.seconds < 0 || o.seconds <= platform::kMaxScriptSeconds);
  } else {
    FUZZ_CHECK(!error.empty());
  }
  return 0;
}
