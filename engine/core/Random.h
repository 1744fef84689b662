#pragma once
#include <cstdint>

namespace engine {

// The game's one random source: uniform draws from a seedable generator, so a run
// replays the same way from the same seed.
class Random {
 public:
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
  static void InitState(uint32_t seed);
  // Back to the fixed start seed.
  static void Reset();
};

}  // namespace engine
