#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
constexpr uint32_t kStartSeed = 5489u;
std::mt19937& Gen() {
  static std::mt19937 g(kStartSeed);
  return g;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Gen());
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

void Random::Reset() { InitState(kStartSeed); }

}  // namespace engine
