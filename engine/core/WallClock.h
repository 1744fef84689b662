#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time, counted in seconds (with fractions) from
// 1970-01-01 00:00:00 of the local calendar. No time zone: differences are plain seconds.
struct DateTime {
  double seconds = 0;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            double second = 0);
  // 0001-01-01 00:00:00: older than any real time.
  static DateTime MinValue();

  int Year() const;
  int Month() const;  // 1-12
  int Day() const;    // 1-31
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Whole days since 1970-01-01 (negative before it).
  int64_t DayNumber() const;

  DateTime AddSeconds(double s) const { return {seconds + s}; }
  DateTime AddDays(double d) const { return {seconds + d * 86400}; }
  double operator-(DateTime o) const { return seconds - o.seconds; }
  auto operator<=>(const DateTime&) const = default;

  // The sortable form "2024-03-05T14:07:09" (whole seconds).
  std::string ToSortable() const;
  // Reads exactly that form; nothing for any other text or an impossible date.
  static std::optional<DateTime> ParseSortable(std::string_view text);
};

// The wall clock, asked only where the game needs the date or time of day. Tests replace
// it with a fake that starts at a chosen time and moves with the engine's real time, so
// frames drive it and nothing depends on the speed of the machine.
class WallClock {
 public:
  static DateTime Now();
  static void UseFake(DateTime start);
  // Moves the fake clock (a day passing, a clock set back).
  static void AdvanceFake(double seconds);
  static void UseSystem();
  static bool IsFake();
};

}  // namespace engine
