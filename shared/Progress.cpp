/*
 * Holds the progress that crosses scenes in two places: class statics, which last as long as the
 * process, and integer keys in the engine's store, which outlast it. Scenes change the statics
 * directly, while the keys go through get, set and reset. The key list and the key ranges name the
 * same nine keys, so a new key belongs in both. The two JSON functions only read this state and
 * give it back as text.
 */
#include "shared/Progress.h"

#include "engine/Store.h"

// These starting values are repeated in resetStatics; change both together, or a second run in one
// process starts differently from the first.
int SelectionStatics::CurrentLevel = 0;
int SelectionStatics::selectedPart = 0;
int SelectionStatics::minigame1 = 0;
int SelectionStatics::minigame2 = 0;
int SelectionStatics::minigame3 = 0;
bool SelectionStatics::adFlag = false;
int DressUpStatics::coatselected = 1;
int DressUpStatics::capselected = 1;
int FindSpecialStatics::retryfind = 0;
int HitMiniGameStatics::retryhit = 0;
int JumpingGameStatics::retryjump = 0;

namespace keys {
const std::vector<std::string>& all() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  // storeJson prints the keys in this order.
  static const std::vector<std::string> k = {level, minigame1, minigame2, minigame3, alldone,
                                             score, scoreforFindDifference, scoreForJump, totalcoins};
  return k;
}
}  // namespace keys

namespace keys {

// With Larger, writing 300 over a stored best of 500 leaves 500. With Sum, a window that read 100
// coins and writes 130 adds its gain of 30, so a file that meanwhile holds 120 ends at 150.
engine::StoreRanges ranges() {
  using engine::StoreMerge;
  // Unlocks and best scores only go up: two windows keep the larger. Coins are a counter
  // that both may grow: each write adds its own gain to what the file holds.
  const engine::StoreRange unlock{0, 1, StoreMerge::Larger}, best{0, 1'000'000'000, StoreMerge::Larger},
      coins{0, 1'000'000'000, StoreMerge::Sum};
  return {{level, {0, 4, StoreMerge::Larger}},
          {minigame1, unlock},
          {minigame2, unlock},
          {minigame3, unlock},
          {alldone, unlock},
          {score, best},
          {scoreforFindDifference, best},
          {scoreForJump, best},
          {totalcoins, coins}};
}

}  // namespace keys

namespace progress {

int get(const char* key) { return engine::store().getInteger(key); }

void set(const char* key, int value) {
  engine::store().setInteger(key, value);
  engine::store().flush();
}

void reset(const char* key, int value) {
  // The winning write bypasses the merge; through set, a lower value would lose to the larger one
  // already stored.
  engine::store().setIntegerWinning(key, value);
  engine::store().flush();
}

// Touches memory only; the stored keys keep their values.
void resetStatics() {
  SelectionStatics::CurrentLevel = 0;
  SelectionStatics::selectedPart = 0;
  SelectionStatics::minigame1 = 0;
  SelectionStatics::minigame2 = 0;
  SelectionStatics::minigame3 = 0;
  SelectionStatics::adFlag = false;
  DressUpStatics::coatselected = 1;
  DressUpStatics::capselected = 1;
  FindSpecialStatics::retryfind = 0;
  HitMiniGameStatics::retryhit = 0;
  JumpingGameStatics::retryjump = 0;
}

std::string staticsJson() {
  auto i = [](const char* n, long v) { return "\"" + std::string(n) + "\": " + std::to_string(v); };
  std::string s;
  s += i("CurrentLevel", SelectionStatics::CurrentLevel) + ", ";
  s += i("selectedPart", SelectionStatics::selectedPart) + ", ";
  s += i("minigame1", SelectionStatics::minigame1) + ", ";
  s += i("minigame2", SelectionStatics::minigame2) + ", ";
  s += i("minigame3", SelectionStatics::minigame3) + ", ";
  // Written out by hand because the helper prints numbers, and this flag has to appear as true or
  // false.
  s += std::string("\"adFlag\": ") + (SelectionStatics::adFlag ? "true" : "false") + ", ";
  s += i("coatselected", DressUpStatics::coatselected) + ", ";
  s += i("capselected", DressUpStatics::capselected) + ", ";
  s += i("retryfind", FindSpecialStatics::retryfind) + ", ";
  s += i("retryhit", HitMiniGameStatics::retryhit) + ", ";
  s += i("retryjump", JumpingGameStatics::retryjump);
  return s;
}

std::string storeJson() {
  std::string s;
  for (const auto& k : keys::all()) {
    // The separator goes before each entry but the first, so no comma trails. The caller adds the
    // braces.
    if (!s.empty()) s += ", ";
    s += "\"" + k + "\": " + std::to_string(engine::store().getInteger(k));
  }
  return s;
}

}  // namespace progress
