#pragma once
#include <cstdint>
#include <string>

// How the game writes amounts of money.
class Format {
 public:
  // "$" and the digits grouped by threes with commas ("$1,234,567"); "-$1,500" below
  // zero. Takes 64 bits so that sums of two ints and the lowest int write correctly.
  static std::string Cash(int64_t i);
};
