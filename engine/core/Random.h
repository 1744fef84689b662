#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The game's one random generator. Every draw of the game goes through it, so one seed
// (`--seed N`, the scenario command `seed N`) replays a whole battle draw for draw.
class Random {
 public:
  // Restarts the sequence from a seed.
  static void InitState(uint32_t seed);
  // Back to the start seed (0), as a fresh process or test world begins.
  static void Reset() { InitState(0); }
  static uint32_t seed() { return seed_; }

  // A float in [a, b], both ends included (a when b < a).
  static float Range(float a, float b);
  // An int in [a, b): b excluded; a when b <= a.
  static int Range(int a, int b);
  // A float in [0, 1], both ends included.
  static float value();
  // A uniform index in [0, count); 0 for an empty list.
  static size_t Index(size_t count);
  // A uniform element of a list; the list must not be empty.
  template <class T>
  static const T& Element(const std::vector<T>& list) {
    return list[Index(list.size())];
  }

  // The next raw 32 bits of the sequence, and how value() maps them onto [0, 1].
  static uint32_t Next();
  static float Unit(uint32_t bits);

 private:
  static inline uint32_t seed_ = 0;
  static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};
};

}  // namespace engine
