/*
 * Serves random numbers from one shared 64-bit Mersenne Twister, so drawing one advances the
 * sequence for later callers.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
struct Source {
  uint64_t seed = 1;
  std::mt19937_64 gen{1};
};
Source& source() {
  static Source s;
  return s;
}
}  // namespace

void seedRandom(uint64_t seed) {
  source().seed = seed;
  source().gen.seed(seed);
}
uint64_t randomSeed() { return source().seed; }

double random01() {
  // 53 random bits, independent of the standard library's distribution code.
  return static_cast<double>(source().gen() >> 11) * (1.0 / 9007199254740992.0);
}

float randomMinus1To1() { return static_cast<float>(random01() * 2.0 - 1.0); }

int randomInt(int lo, int hi) {
  // Consumes no number from the sequence.
  if (hi <= lo) return lo;
  // Subtracting in 64 bits keeps hi - lo from overflowing; 1 to 6 gives a span of 6.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return lo + static_cast<int>(source().gen() % span);
}

}  // namespace engine
