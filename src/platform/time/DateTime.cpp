/*
 * Converts between tick counts and calendar fields by way of a whole day number counted from 1
 * January of year 1. Both constructors keep ticks_ within 0 to kMaxTicks, and arithmetic goes
 * through them, so the plain divisions in the getters never meet a negative count. The current
 * time and the local offset both come from Clock, so setting that clock changes Now, Today and the
 * zone conversions together.
 */
#include "platform/time/DateTime.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"

namespace {

struct Civil {
  int year;
  int month;
  int day;
};

// Days from 1 January of year 1 to the given date (the days-from-civil method: years start in March,
// so the leap day is the last day of the year and eras of 400 years repeat exactly).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the last months of the year before.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March. The 153 is the length of five months from March on; 1 April gives (153 * 1
  // + 2) / 5 = 31.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr std::int64_t kDaysFromYear0MarchTo0001 = 306;  // 1 March of year 0 to 1 January of year 1
  return era * 146097 + doe - kDaysFromYear0MarchTo0001;
}

// The inverse of DaysFromCivil. Day 0 becomes z = 306, with era 0, yoe 0, doy 306 and mp 10, which
// gives day 1, month 1 and, after the step for January, year 1.
Civil CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out leap days so that the last day of a four-year cycle stays in its own
  // year: doe 1460 gives (1460 - 1) / 365 = 3, not 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::kTicksPerDay); }

std::int64_t Clamped(std::int64_t ticks) {
  if (ticks >= 0 && ticks <= DateTime::kMaxTicks) return ticks;
  Log::Error("DateTime out of range (" + std::to_string(ticks) + " ticks); clamped to years 1..9999");
  return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamped(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // On failure ticks_ keeps its in-class zero, while kind_ already holds the requested kind.
  if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
    Log::Error("Invalid date-time " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second) + "." + std::to_string(millisecond) + "; using the zero date");
    return;
  }
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return DateTime(Clock::UtcTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }
TimeSpan DateTime::LocalUtcOffset() { return Clock::UtcOffsetAt(Clock::UtcTicks()); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the lookup, since month - 1 would otherwise index outside kDays.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

int DateTime::DayOfYear() const {
  const std::int64_t days = ticks_ / TimeSpan::kTicksPerDay;
  // The difference is 0 on 1 January, so 1 is added to count days from 1.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// 1 January of year 1 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const {
  // Sunday is 0 in the enum, so day 0 needs the added 1 to come out as Monday.
  return static_cast<DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + Clock::UtcOffsetAt(ticks_).Ticks(), DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
  if (kind_ == DateTimeKind::Utc) return {};
  // The offset belongs to the UTC instant, which itself depends on the offset: a second look settles
  // readings near a daylight-saving change.
  const TimeSpan guess = Clock::UtcOffsetAt(ticks_);
  // For a 12:00 reading in a zone at +2 h, the first look asks about 12:00 UTC and this one about
  // 10:00 UTC.
  return Clock::UtcOffsetAt(ticks_ - guess.Ticks());
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - UtcOffset().Ticks(), DateTimeKind::Utc);
}

// Keeps the kind; a sum outside the range is clamped and logged by the constructor.
DateTime DateTime::Add(TimeSpan span) const { return DateTime(ticks_ + span.Ticks(), kind_); }
