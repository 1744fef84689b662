/*
 * Turns text into numbers and booleans, and numbers back into text. Each number parser trims the
 * text, lets the standard conversion read it, and accepts it only when nothing is left over. A
 * refused text comes back as an empty optional, so callers can tell it from a real zero.
 */
#include "engine/core/Numbers.h"

#include <charconv>
#include <cmath>

#include "engine/core/Strings.h"

namespace engine::Num {

namespace {
// Strips white space and one leading "+"; keeps a leading "-" for from_chars.
std::string_view Core(std::string_view t, bool& ok) {
  t = Str::TrimView(t);
  ok = !t.empty();
  if (!t.empty() && t[0] == '+') {
    t.remove_prefix(1);
    // "+5" goes on as "5", while "+" and "+-5" fail.
    ok = !t.empty() && t[0] != '-' && t[0] != '+';
  }
  return t;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  bool ok;
  std::string_view t = Core(text, ok);
  if (!ok) return std::nullopt;
  T v{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
  // Stopping early refuses "12abc"; a value too large for T also fails instead of saturating.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> ParseReal(std::string_view text, bool allowThousands) {
  bool ok;
  std::string_view t = Core(text, ok);
  if (!ok) return std::nullopt;
  std::string buf;
  if (allowThousands && t.find(',') != std::string_view::npos) {
    // Group separators may stand only in the integer part.
    size_t dot = t.find_first_of(".eE");
    std::string_view ip = t.substr(0, dot);
    // A comma may not lead, but group sizes go unchecked: "1,234.5" becomes "1234.5" and "1,2"
    // becomes "12".
    if (ip.find(',') == 0 || (ip.size() > 1 && ip[0] == '-' && ip[1] == ',')) return std::nullopt;
    for (char c : ip)
      if (c != ',') buf += c;
    if (dot != std::string_view::npos) {
      if (t.substr(dot).find(',') != std::string_view::npos) return std::nullopt;
      buf += t.substr(dot);
    }
    // t now views buf, so buf has to live until the parse ends.
    t = buf;
  }
  // The sign is split off only for the checks below; from_chars reads it again from t.
  bool neg = !t.empty() && t[0] == '-';
  std::string_view body = neg ? t.substr(1) : t;
  if (Str::EqualsIgnoreCase(body, "Infinity"))
    return neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (Str::EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<T>::quiet_NaN();
  // from_chars would take "inf", "nan" and hex forms that invariant parsing refuses.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.'))
    return std::nullopt;
  T v{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (p != t.data() + t.size()) return std::nullopt;
  // from_chars reports overflow and underflow alike, so the size strtod finds tells them apart: as
  // a float, "1e50" gives infinity and "1e-60" gives 0.
  if (ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero.
    return std::fabs(std::strtod(std::string(t).c_str(), nullptr)) > 1
               ? (neg ? -1 : 1) * std::numeric_limits<T>::infinity()
               : T(0);
  }
  if (ec != std::errc()) return std::nullopt;
  return v;
}

template <class T>
std::string FormatReal(T v) {
  // to_chars has its own spellings for these, so the names ParseReal accepts are written here
  // first.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, p);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text, bool allowThousands) {
  return ParseReal<float>(text, allowThousands);
}
std::optional<double> ParseDouble(std::string_view text, bool allowThousands) {
  return ParseReal<double>(text, allowThousands);
}
// Numbers such as "1" are refused, not read as true.
std::optional<bool> ParseBool(std::string_view text) {
  std::string_view t = Str::TrimView(text);
  if (Str::EqualsIgnoreCase(t, "true")) return true;
  if (Str::EqualsIgnoreCase(t, "false")) return false;
  return std::nullopt;
}

std::string Format(float v) { return FormatReal(v); }
std::string Format(double v) { return FormatReal(v); }
std::string Format(int v) { return std::to_string(v); }

}  // namespace engine::Num
