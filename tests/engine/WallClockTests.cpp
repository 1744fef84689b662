/*
 * Checks calendar dates with their sortable text form, and the wall clock built on them. The date
 * tests convert fields to a DateTime, to text and back again. The clock test needs the test world,
 * because the fake clock advances with the engine's real time as frames pass; it switches back to
 * the system clock at the end, as that choice is static.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(DateTimeTest, CalendarDatesAndTheSortableForm) {
  struct Case {
    int y, m, d, h, mi, s;
    const char* text;
  } cases[] = {
      {1970, 1, 1, 0, 0, 0, "1970-01-01T00:00:00"},
      {2024, 2, 29, 23, 59, 59, "2024-02-29T23:59:59"},
      {2000, 3, 1, 12, 0, 5, "2000-03-01T12:00:05"},
      {1900, 12, 31, 1, 2, 3, "1900-12-31T01:02:03"},
      {1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"},
      {9999, 12, 31, 23, 59, 59, "9999-12-31T23:59:59"},
  };
  // The table holds leap days' neighbours, the century years 1900 and 2000, and both ends of the
  // range, years 1 and 9999.
  for (const Case& c : cases) {
    DateTime t = DateTime::FromCivil(c.y, c.m, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ToSortable(), c.text);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Second(), c.s);
    auto back = DateTime::ParseSortable(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, t);
  }
  // 29 February 2024 lies between the two dates, hence 2 and not 1.
  EXPECT_EQ(
      DateTime::FromCivil(2024, 3, 1).DayNumber() - DateTime::FromCivil(2024, 2, 28).DayNumber(),
      2);
  EXPECT_EQ(DateTime::MinValue().ToSortable(), "0001-01-01T00:00:00");
  // Refused are dates that do not exist, such as 29 February 2023, hour 24, year 0, and any
  // departure from the exact form: a blank for the T, a one-digit month, a trailing Z.
  for (const char* bad : {"", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
                          "2024-01-01T24:00:00", "2024-01-01 00:00:00", "2024-1-01T00:00:00",
                          "2024-01-01T00:00:00Z", "0000-01-01T00:00:00", "x024-01-01T00:00:00"})
    EXPECT_FALSE(DateTime::ParseSortable(bad)) << bad;
}

class WallClockTest : public gwtest::WorldTest {};

TEST_F(WallClockTest, TheFakeClockMovesWithTheEnginesRealTimeAndCanJump) {
  DateTime start = DateTime::FromCivil(2024, 12, 31, 23, 59, 30);
  WallClock::UseFake(start);
  EXPECT_TRUE(WallClock::IsFake());
  Time::SetTimeScale(0);  // game time standing still does not stop the wall clock
  // 40 s after 23:59:30 on 31 December is 00:00:10 on 1 January 2025, so the year changes too.
  Seconds(40);
  DateTime now = WallClock::Now();
  EXPECT_NEAR(now - start, 40, 0.02);
  EXPECT_EQ(now.Year(), 2025);
  // 86400 s is one day, which takes 1 January to 2 January.
  WallClock::AdvanceFake(86400);
  EXPECT_EQ(WallClock::Now().Day(), 2);
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsFake());
  EXPECT_GT(WallClock::Now().Year(), 2000);
}
