/*
 * Turns fractional amounts of a unit into whole ticks, all through FromUnits. It rounds to the
 * nearest tick, with halves away from zero, where a plain cast would cut toward zero and could
 * lose a tick.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>

namespace {
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
  return TimeSpan(static_cast<std::int64_t>(std::llround(value * static_cast<double>(ticksPerUnit))));
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }
