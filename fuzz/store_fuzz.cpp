// The store's text: whatever is read stays in range, and what is written reads back the
// same. Then two writers' texts merged by the game's rules: an unlock key or a best score
// never ends below either writer's value, unless the write was stated to win.
#include <algorithm>

#include "engine/Store.h"
#include "fuzz/FuzzSupport.h"
#include "shared/Progress.h"

namespace {

// The input as up to three texts split at NUL bytes: the file, this writer's values, and
// the file as this writer last read it.
std::vector<std::string> parts(const std::string& all) {
  std::vector<std::string> out;
  size_t from = 0;
  while (out.size() < 2) {
    size_t nul = all.find('\0', from);
    if (nul == std::string::npos) break;
    out.push_back(all.substr(from, nul - from));
    from = nul + 1;
  }
  out.push_back(all.substr(from));
  out.resize(3);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::StoreRanges ranges = keys::ranges();
  const std::string input = fuzz::text(data, size);
  engine::StoreText read = engine::parseStoreText(input, ranges);
  std::string written = "# wardmedic progress\n";
  for (const auto& [key, value] : read.values) {
    FUZZ_CHECK(engine::isValidStoreKey(key));
    if (auto r = ranges.find(key); r != ranges.end()) FUZZ_CHECK(value >= r->second.lo && value <= r->second.hi);
    written += key + "=" + std::to_string(value) + "\n";
  }
  FUZZ_CHECK((read.badLines == 0) == read.firstProblem.empty());
  engine::StoreText again = engine::parseStoreText(written, ranges);
  FUZZ_CHECK(again.badLines == 0 && again.values == read.values);

  const std::vector<std::string> texts = parts(input);
  const auto file = engine::parseStoreText(texts[0], ranges).values;
  engine::StoreEdits mine;
  mine.values = engine::parseStoreText(texts[1], ranges).values;
  mine.base = engine::parseStoreText(texts[2], ranges).values;
  for (const auto& [key, value] : mine.values) {
    mine.changed.insert(key);
    if (value % 7 == 3) mine.winning.insert(key);  // some writes are resets
  }
  const auto merged = engine::mergeStore(file, mine, ranges);
  for (const auto& [key, value] : merged) {
    auto r = ranges.find(key);
    if (r != ranges.end()) FUZZ_CHECK(value >= r->second.lo && value <= r->second.hi);
  }
  for (const auto& [key, rule] : ranges) {
    if (rule.merge != engine::StoreMerge::Larger) continue;
    auto onFile = file.find(key);
    auto ours = mine.values.find(key);
    auto out = merged.find(key);
    if (ours != mine.values.end() && mine.winning.count(key)) {
      FUZZ_CHECK(out != merged.end() && out->second == ours->second);
      continue;
    }
    if (onFile != file.end()) FUZZ_CHECK(out != merged.end() && out->second >= onFile->second);
    if (ours != mine.values.end()) FUZZ_CHECK(out != merged.end() && out->second >= ours->second);
  }
  return 0;
}
