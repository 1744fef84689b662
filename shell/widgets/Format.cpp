#include "shell/widgets/Format.h"

std::string Format::Cash(int64_t i) {
  // The magnitude in unsigned arithmetic: negating the lowest value would overflow.
  uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  std::string digits = std::to_string(magnitude);
  std::string out = i < 0 ? "-$" : "$";
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}
