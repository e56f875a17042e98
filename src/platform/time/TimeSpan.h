/*
 * Holds a duration as one signed 64-bit tick count, and everything else converts into or out of
 * that count. Constructors and From functions scale their units to ticks, the part and Total
 * accessors divide them back, and the operators work on ticks directly, so adding and comparing
 * lose no precision.
 */
#pragma once
#include <compare>
#include <cstdint>

// A length of time in 100 ns ticks, the resolution of DateTime.
class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  // Explicit, so a bare number never turns into a span unnoticed: TimeSpan(5) is 5 ticks, or 500
  // ns.
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Parts are summed without range checks, so (0, 90, 0) equals (1, 30, 0). The 64-bit constants
  // widen each product before it could overflow an int.
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : ticks_(days * kTicksPerDay + TimeSpan(hours, minutes, seconds).ticks_) {}

  // Fractions are rounded to the nearest tick.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Whole parts; they carry the sign of the span (-1.5 h has Hours() == -1 and Minutes() == -30).
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  // The remainder drops whole days: 25 h gives Days() 1 and Hours() 1, while TotalHours() gives
  // 25.
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  // The cast comes before the division to keep the fraction: 36 h gives 1.5.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  // Nothing is clamped; the result must fit in 64 bits, roughly 29,000 years either way.
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
  constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
  // Defaulting this also supplies ==, so 60 minutes equals 1 hour.
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};
