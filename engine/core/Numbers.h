#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Invariant-culture number text: the whole text must be a number (surrounding white
// space and a leading sign allowed), so "12abc" is not an int.
namespace Num {
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
// allowThousands accepts "," group separators as well ("any number style").
std::optional<float> ParseFloat(std::string_view text, bool allowThousands = false);
std::optional<double> ParseDouble(std::string_view text, bool allowThousands = false);
std::optional<bool> ParseBool(std::string_view text);  // "true"/"false", any case

// Shortest text that reads back as the same float ("0.5", "1E+20").
std::string Format(float v);
std::string Format(double v);
std::string Format(int v);
// "True" / "False", as the game's log lines print booleans.
inline const char* Format(bool v) { return v ? "True" : "False"; }

// Saturating conversion used where a 64-bit sum is stored as an int.
inline int SaturateToInt(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}
}  // namespace Num

}  // namespace engine
