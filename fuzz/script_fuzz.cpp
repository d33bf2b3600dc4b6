// Input scripts: a script that parses plays in order and ends within a day.
#include "fuzz/FuzzSupport.h"
#include "platform/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<platform::ScriptCommand> commands;
  std::string error;
  if (!platform::parseScript(fuzz::text(data, size), commands, error)) {
    FUZZ_CHECK(commands.empty() && error.rfind("line ", 0) == 0);
    return 0;
  }
  double previous = 0;
  for (const auto& c : commands) {
    FUZZ_CHECK(c.time >= previous && c.time <= platform::kMaxScriptSeconds);
    FUZZ_CHECK(c.duration >= 0 && c.duration <= platform::kMaxScriptSeconds);
    previous = c.time;
  }
  return 0;
}
