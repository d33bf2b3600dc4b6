#pragma once
// Progress that crosses scenes: the class statics that live for the run of the process,
// and the persisted keys (integers in the store; a key never written reads 0).
#include <string>
#include <vector>

#include "engine/Store.h"

// Statics of the selection map, inherited by SelectionScene.
struct SelectionStatics {
  static int CurrentLevel;   // highest map entry (tag) that may be opened, 0..4
  static int selectedPart;   // entry being played: 1 dress-up, 2 heart, 3 ear, 4 lung, 5 medication
  static int minigame1;      // 1 when the heart patient's mini-game was passed
  static int minigame2;      // same for the ear patient
  static int minigame3;      // same for the lung patient
  static bool adFlag;        // interstitial due on this map visit
};

// The dress choice, inherited by DressUpScene; both start at picture 1.
struct DressUpStatics {
  static int coatselected;
  static int capselected;
};

// Retry flags of the mini-games (set once the player chose retry; never reset).
struct FindSpecialStatics {
  static int retryfind;
};
struct HitMiniGameStatics {
  static int retryhit;
};
struct JumpingGameStatics {
  static int retryjump;
};

namespace keys {
inline constexpr const char* level = "level";
inline constexpr const char* minigame1 = "minigame1";
inline constexpr const char* minigame2 = "minigame2";
inline constexpr const char* minigame3 = "minigame3";
inline constexpr const char* alldone = "alldone";
inline constexpr const char* score = "score";
inline constexpr const char* scoreforFindDifference = "scoreforFindDifference";
inline constexpr const char* scoreForJump = "scoreForJump";
inline constexpr const char* totalcoins = "totalcoins";
// Every persisted key, in a stable order.
const std::vector<std::string>& all();
// The range each key is held to when the store reads or writes it, and how a write merges
// it with another writer's: unlocks and best scores keep the larger, coins add up.
engine::StoreRanges ranges();
}  // namespace keys

namespace progress {
// Store access: every write is flushed at once.
int get(const char* key);
void set(const char* key, int value);
// A write that may lower the key and wins over other windows' (a reset); the game itself
// never lowers a key.
void reset(const char* key, int value);
// Back to the values at process start (a new run inside one process).
void resetStatics();
// The statics as a JSON object body: "CurrentLevel": 0, ...
std::string staticsJson();
// The persisted keys as a JSON object body.
std::string storeJson();
}  // namespace progress
