#pragma once
#include <string>
#include <vector>

// Keys and values of configuration entries as two parallel arrays (same length, same
// order).
struct TwoStringArrays {
  std::vector<std::string> keys;
  std::vector<std::string> values;
};
