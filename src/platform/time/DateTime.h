#pragma once
#include <cstdint>

#include "platform/time/TimeSpan.h"

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in 100 ns ticks counted from 1 January of year 1, 00:00:00
// (proleptic Gregorian calendar, years 1 to 9999). The kind says whether it is a local clock reading
// or UTC; Now() and UtcNow() read the settable Clock, so tests control them.
class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 31 Dec 9999, 23:59:59.9999999
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1 Jan 1970, 00:00:00

  // The zero date.
  constexpr DateTime() = default;
  // Ticks outside 0 .. kMaxTicks are clamped (with a Log line).
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Components out of range (month 13, 30 February, hour 24 ...) give the zero date and a Log line;
  // test them first with IsValid when they come from outside.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime Now();     // local
  static DateTime UtcNow();
  static DateTime Today();   // local, at midnight
  // The local time zone's offset from UTC at this moment.
  static TimeSpan LocalUtcOffset();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month out of 1..12
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  DayOfWeek GetDayOfWeek() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  DateTime Date() const;  // the same day at midnight
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  // Local and unspecified times are read as local clock readings, UTC ones as UTC.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  // This reading's offset from UTC: zero for UTC, the local zone's offset at that moment otherwise.
  TimeSpan UtcOffset() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  // Compares the readings only, whatever their kinds.
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
