/*
 * Checks calendar dates, time spans and the clock they read from. Dates are stored as ticks of 100
 * ns counted from 1 January of year 1, so most tests compare a date given by its parts with a tick
 * count or with another date. The clock can follow the system, stand still at a set time or read a
 * custom source, and a separate offset turns UTC into local time. Clock and log settings are
 * shared by the whole process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override {
    // Runs even when a test fails, so a stopped clock or a custom tick source does not leak into
    // the next test.
    Clock::FollowSystem();
    Log::SetEcho(true);
  }
};

TEST_F(DateTimeTest, ComponentsAndTicksRoundTrip) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    DayOfWeek weekday;
  };
  // One day is 864,000,000,000 ticks and one millisecond 10,000. The last millisecond of year 1
  // therefore starts 10,000 ticks before day 365 ends. The last millisecond of 9999 starts 9,999
  // ticks before the maximum, because the maximum is itself the final tick of that millisecond.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
      {1, 1, 2, 0, 0, 0, 0, 864'000'000'000, DayOfWeek::Tuesday},
      {1, 12, 31, 23, 59, 59, 999, 365 * 864'000'000'000LL - 10'000, DayOfWeek::Monday},
      {1970, 1, 1, 0, 0, 0, 0, DateTime::kUnixEpochTicks, DayOfWeek::Thursday},
      {2000, 2, 29, 12, 0, 0, 0, 630'874'224'000'000'000, DayOfWeek::Tuesday},
      {2024, 2, 29, 0, 0, 0, 0, 638'447'616'000'000'000, DayOfWeek::Thursday},
      {2025, 1, 1, 9, 5, 3, 0, 638'713'191'030'000'000, DayOfWeek::Wednesday},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999, DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
    const DateTime dt(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(dt.Ticks(), c.ticks) << label;
    // The way back uses only the tick count, so a mistake in splitting ticks into parts cannot
    // hide behind values kept by the first object.
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.year) << label;
    EXPECT_EQ(back.Month(), c.month) << label;
    EXPECT_EQ(back.Day(), c.day) << label;
    EXPECT_EQ(back.Hour(), c.hour) << label;
    EXPECT_EQ(back.Minute(), c.minute) << label;
    EXPECT_EQ(back.Second(), c.second) << label;
    EXPECT_EQ(back.Millisecond(), c.millisecond) << label;
    EXPECT_EQ(back.GetDayOfWeek(), c.weekday) << label;
  }
}

// Walks every day of the first 2,500 years and checks the day count against plain counting.
TEST_F(DateTimeTest, EveryDayFollowsThePreviousOne) {
  // Days since 1 January of year 1. It is advanced with day in the inner loop and never reset, so
  // it carries across months and years.
  std::int64_t expectedDays = 0;
  for (int year = 1; year <= 2500; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day, ++expectedDays) {
        const DateTime dt(year, month, day);
        // Assertions that stop the test, because one wrong month length would otherwise fail for
        // each of the days after it, out of some 913,000.
        ASSERT_EQ(dt.Ticks(), expectedDays * TimeSpan::kTicksPerDay) << year << "-" << month << "-" << day;
        ASSERT_EQ(dt.Year(), year);
        ASSERT_EQ(dt.Month(), month);
        ASSERT_EQ(dt.Day(), day);
      }
    }
    ASSERT_EQ(DateTime(year, 12, 31).DayOfYear(), DateTime::IsLeapYear(year) ? 366 : 365) << year;
  }
}

TEST_F(DateTimeTest, LeapYearsAndValidation) {
  struct Case {
    int year, month, day, hour, minute, second;
    bool valid;
  };
  // 2000 is a leap year because it divides by 400; 1900 divides by 100 but not by 400, so it is
  // not. Hour 24 and second 60 are rejected too.
  const Case cases[] = {
      {2024, 2, 29, 0, 0, 0, true},   {2023, 2, 29, 0, 0, 0, false}, {2000, 2, 29, 0, 0, 0, true},
      {1900, 2, 29, 0, 0, 0, false},  {2023, 4, 31, 0, 0, 0, false}, {2023, 13, 1, 0, 0, 0, false},
      {2023, 0, 1, 0, 0, 0, false},   {0, 1, 1, 0, 0, 0, false},     {10000, 1, 1, 0, 0, 0, false},
      {2023, 1, 1, 24, 0, 0, false},  {2023, 1, 1, 23, 60, 0, false}, {2023, 1, 1, 23, 59, 60, false},
      {2023, 1, 1, 23, 59, 59, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::IsValid(c.year, c.month, c.day, c.hour, c.minute, c.second), c.valid)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    if (!c.valid) {
      // Emptied for each case, so the line found below must come from this constructor call.
      Log::ClearLines();
      EXPECT_EQ(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second).Ticks(), 0) << "the zero date";
      EXPECT_FALSE(Log::Lines().empty());
    }
  }
  EXPECT_EQ(DateTime(-5).Ticks(), 0) << "ticks below the zero date are clamped";
}

TEST_F(DateTimeTest, ArithmeticWithTimeSpans) {
  // Half an hour before midnight on 28 February of a leap year: one hour more gives 00:30 on the
  // 29th, and two days more give 1 March.
  const DateTime a(2024, 2, 28, 23, 30, 0);
  const DateTime b = a + TimeSpan(1, 0, 0);
  EXPECT_EQ(b.Day(), 29);
  EXPECT_EQ(b.Hour(), 0);
  EXPECT_EQ(b.Minute(), 30);
  EXPECT_EQ((b - a).TotalMinutes(), 60.0);
  EXPECT_EQ(a.AddDays(2).Month(), 3);
  EXPECT_EQ(a.AddDays(2).Day(), 1);
  EXPECT_EQ(a.AddSeconds(0.5).Millisecond(), 500);
  EXPECT_EQ(a.Date(), DateTime(2024, 2, 28));
  EXPECT_EQ(a.TimeOfDay(), TimeSpan(23, 30, 0));

  // Four arguments are days, hours, minutes and seconds; three, as above, are hours, minutes and
  // seconds.
  const TimeSpan span = TimeSpan(1, 2, 3, 4) + TimeSpan::FromMilliseconds(5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  // Parts are cut toward zero and each keeps the sign: -1.5 hours is -1 hour and -30 minutes, not
  // -2 hours and +30 minutes.
  EXPECT_EQ(TimeSpan::FromHours(-1.5).Hours(), -1);
  EXPECT_EQ(TimeSpan::FromHours(-1.5).Minutes(), -30);
  EXPECT_EQ(TimeSpan::FromSeconds(1e-7).Ticks(), 1);
}

TEST_F(DateTimeTest, FixedClockAndOffsetDriveNowAndUtcNow) {
  Clock::SetUtcOffset(TimeSpan(2, 0, 0));
  Clock::SetUtcTicks(DateTime(2025, 1, 1, 9, 5, 3).Ticks());
  EXPECT_FALSE(Clock::IsFollowingSystem());

  const DateTime utc = DateTime::UtcNow();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc, DateTime(2025, 1, 1, 9, 5, 3));
  const DateTime local = DateTime::Now();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // 09:05:03 UTC plus the offset of two hours. This date and the UTC one above are both compared
  // with values of the same default kind, so equality does not take the kind into account.
  EXPECT_EQ(local, DateTime(2025, 1, 1, 11, 5, 3));
  EXPECT_EQ(local.UtcOffset(), TimeSpan(2, 0, 0));
  EXPECT_EQ(utc.UtcOffset(), TimeSpan());
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(utc.ToLocalTime(), local);
  EXPECT_EQ(DateTime::LocalUtcOffset(), TimeSpan(2, 0, 0));
  EXPECT_EQ(Clock::Ticks(), local.Ticks());
  EXPECT_EQ(DateTime::Today(), DateTime(2025, 1, 1));

  // 11:05:03 plus 57 seconds carries into the next minute.
  Clock::Advance(TimeSpan::FromSeconds(57));
  EXPECT_EQ(DateTime::Now(), DateTime(2025, 1, 1, 11, 6, 0));

  // The headless runner fixes the local tick count directly.
  Clock::SetTicks(123'456'789'012'345'678);
  EXPECT_EQ(Clock::Ticks(), 123'456'789'012'345'678);
  // SetTicks takes local time, so the UTC count is found by taking the offset off again.
  EXPECT_EQ(Clock::UtcTicks(), 123'456'789'012'345'678 - TimeSpan(2, 0, 0).Ticks());
}

TEST_F(DateTimeTest, TickSourceIsReadOnEveryCall) {
  std::int64_t ticks = DateTime(2030, 6, 1).Ticks();
  Clock::SetUtcOffset(TimeSpan());
  // The lambda refers to a local variable, so the source must not be read once the test body has
  // ended; TearDown switches the clock back to the system.
  Clock::SetTickSource([&ticks] { return ticks; });
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1));
  ticks += TimeSpan::kTicksPerDay;
  EXPECT_EQ(DateTime::Now(), DateTime(2030, 6, 2));
  Clock::Advance(TimeSpan::FromDays(5));
  EXPECT_EQ(DateTime::Now(), DateTime(2030, 6, 2)) << "Advance moves only a stopped clock";
}

TEST_F(DateTimeTest, SystemClockAndTimeZoneByDefault) {
  Clock::FollowSystem();
  EXPECT_TRUE(Clock::IsFollowingSystem());
  const auto toTicks = [](std::chrono::system_clock::time_point t) {
    return DateTime::kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100;
  };
  // The clock is read between two system readings, which bounds it without needing a tolerance.
  const auto before = toTicks(std::chrono::system_clock::now());
  const auto read = DateTime::UtcNow().Ticks();
  const auto after = toTicks(std::chrono::system_clock::now());
  EXPECT_LE(before, read);
  EXPECT_LE(read, after);

  // A zone with daylight saving, given as a rule so no zone database is needed.
  const char* oldTz = std::getenv("TZ");
  // Copied before TZ is changed, because setenv may invalidate the pointer that getenv returned.
  const std::string savedTz = oldTz ? oldTz : "";
  // POSIX counts offsets westward, so 5 means UTC-5. Daylight saving runs from the second Sunday
  // in March to the first Sunday in November and gives UTC-4.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  EXPECT_EQ(DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan(-5, 0, 0));
  EXPECT_EQ(DateTime(2025, 7, 15, 12, 0, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan(-4, 0, 0));
  // In July 16:00 UTC is 12:00 local; in January 12:00 local is 17:00 UTC.
  EXPECT_EQ(DateTime(2025, 7, 15, 16, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2025, 7, 15, 12, 0, 0));
  EXPECT_EQ(DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2025, 1, 15, 17, 0, 0));
  // An unset TZ is put back as unset, since an empty value means something else. tzset then has to
  // run again for the C library to take up the change.
  if (oldTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
