#pragma once
// The game's one random source. Seeded once at start-up (--seed, or the clock), so a
// run with the same seed and the same input is the same run.
#include <cstdint>

namespace engine {

void seedRandom(uint64_t seed);
uint64_t randomSeed();
// Uniform in [0, 1).
double random01();
// Uniform in [-1, 1).
float randomMinus1To1();
// Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
int randomInt(int lo, int hi);

}  // namespace engine
