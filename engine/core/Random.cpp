#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {
// Spreads a 32-bit seed over the generator's 128 bits of state (never all zero).
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
  seed_ = seed;
  uint32_t x = seed;
  for (uint32_t& w : s_) w = SplitMix(x);
  if (!(s_[0] | s_[1] | s_[2] | s_[3])) s_[0] = 1;
}

// xoshiro128**: small, fast and good enough for a game's draws.
uint32_t Random::Next() {
  auto rotl = [](uint32_t v, int k) { return (v << k) | (v >> (32 - k)); };
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Random::Unit(uint32_t bits) {
  // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable, and exact in a float.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::value() { return Unit(Next()); }

float Random::Range(float a, float b) {
  if (!(b > a)) return a;
  float v = a + (b - a) * value();
  return std::clamp(v, a, b);  // rounding never leaves the range
}

size_t Random::Index(size_t count) {
  if (count <= 1) return 0;
  // Lemire's multiply-and-reject: uniform without a modulo bias.
  uint64_t bound = count > 0xFFFFFFFFull ? 0xFFFFFFFFull : count;
  uint64_t m = static_cast<uint64_t>(Next()) * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    auto threshold = static_cast<uint32_t>((0x100000000ull - bound) % bound);
    while (low < threshold) {
      m = static_cast<uint64_t>(Next()) * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<size_t>(m >> 32);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Index(span)));
}

}  // namespace engine
