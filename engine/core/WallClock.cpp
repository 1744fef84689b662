/*
 * Converts between calendar dates and a plain count of seconds, and supplies the current local
 * time from the system or from a fake. Dates pass through a whole day number: FromCivil builds the
 * count from it, and the getters and ToSortable split the count back into day and second of day.
 * Both halves round down, so times before 1970 split correctly too. The fake clock is file-wide
 * state that Now checks first.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back
// (H. Hinnant's civil calendar algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 becomes -400 and lands
  // in era -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and
  // doe 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era, 146096, gives 145999 / 365
  // = 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March as 0, so 10 is January, which belongs to the next calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

int64_t SecondOfDay(double seconds) {
  int64_t whole = static_cast<int64_t>(std::floor(seconds));
  int64_t r = whole % 86400;
  // -1 second gives remainder -1 and so 86399, which is 23:59:59 of day -1, matching DayNumber.
  return r < 0 ? r + 86400 : r;
}

bool fake = false;
DateTime fakeStart;
double fakeRealAtStart = 0;  // the engine's real time when the fake was set or moved
}  // namespace

// A day past the month's end runs on into the next month: 31 April becomes 1 May. ParseSortable
// relies on this to detect impossible dates.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {static_cast<double>(days) * 86400 + hour * 3600.0 + minute * 60.0 + second};
}

DateTime DateTime::MinValue() { return FromCivil(1, 1, 1); }

int64_t DateTime::DayNumber() const { return static_cast<int64_t>(std::floor(seconds / 86400)); }
int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber()).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber()).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber()).day); }
int DateTime::Hour() const { return static_cast<int>(SecondOfDay(seconds) / 3600); }
int DateTime::Minute() const { return static_cast<int>(SecondOfDay(seconds) / 60 % 60); }
int DateTime::Second() const { return static_cast<int>(SecondOfDay(seconds) % 60); }

std::string DateTime::ToSortable() const {
  Civil c = CivilFromDays(DayNumber());
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(c.year),
                c.month, c.day, Hour(), Minute(), Second());
  return buf;
}

std::optional<DateTime> DateTime::ParseSortable(std::string_view t) {
  // yyyy-MM-ddTHH:mm:ss, digits exactly where the form has them.
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (t.size() != shape.size()) return std::nullopt;
  for (size_t i = 0; i < shape.size(); ++i) {
    bool digit = t[i] >= '0' && t[i] <= '9';
    if (shape[i] == 'd' ? !digit : t[i] != shape[i]) return std::nullopt;
  }
  // Needs no checks of its own, since the loop above has proved that these places hold digits.
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  DateTime dt = FromCivil(y, mo, d, h, mi, s);
  if (dt.Month() != mo || dt.Day() != d) return std::nullopt;  // 31 April, 29 February 2023
  return dt;
}

DateTime WallClock::Now() {
  if (fake) return fakeStart.AddSeconds(Time::realtimeAsDouble() - fakeRealAtStart);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // time_t and tm hold whole seconds only, so the fraction comes from the system clock.
  double fraction = std::chrono::duration<double>(sinceEpoch).count();
  fraction -= std::floor(fraction);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec + fraction);
}

void WallClock::UseFake(DateTime start) {
  fake = true;
  fakeStart = start;
  fakeRealAtStart = Time::realtimeAsDouble();
}

void WallClock::AdvanceFake(double seconds) {
  // Only the start moves; the real time base stays. Started at 100 with real time 10, the fake
  // reads 105 at real time 15, and 165 after advancing by 60.
  if (fake) fakeStart = fakeStart.AddSeconds(seconds);
}

void WallClock::UseSystem() { fake = false; }

bool WallClock::IsFake() { return fake; }

}  // namespace engine
