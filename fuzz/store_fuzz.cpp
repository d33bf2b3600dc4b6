// The store's text: whatever is read stays in range, and what is written reads back the same.
#include "engine/Store.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::StoreRanges ranges = {{"level", {0, 4}}, {"totalcoins", {0, 1000000000}}};
  engine::StoreText read = engine::parseStoreText(fuzz::text(data, size), ranges);
  std::string written = "# wardmedic progress\n";
  for (const auto& [key, value] : read.values) {
    FUZZ_CHECK(engine::isValidStoreKey(key));
    if (auto r = ranges.find(key); r != ranges.end()) FUZZ_CHECK(value >= r->second.first && value <= r->second.second);
    written += key + "=" + std::to_string(value) + "\n";
  }
  FUZZ_CHECK((read.badLines == 0) == read.firstProblem.empty());
  engine::StoreText again = engine::parseStoreText(written, ranges);
  FUZZ_CHECK(again.badLines == 0 && again.values == read.values);
  return 0;
}
