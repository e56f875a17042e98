#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/time/TimeSpan.h"

// The wall clock behind DateTime::Now and UtcNow. It follows the system clock and time zone unless a
// test or the headless runner sets it: fixed at an instant (and moved by hand), or read from a tick
// source of their own (for example one that follows game time). A fixed clock makes every generator
// seeded from it, and so whole battles, repeat exactly.
// The setting belongs to the run, not to the game state: a new World leaves it as it is.
class Clock {
 public:
  // Now, in UTC ticks from 1 January of year 1.
  static std::int64_t UtcTicks();
  // Now as a local clock reading, in ticks (what generators are seeded with).
  static std::int64_t Ticks();
  // The local zone's offset from UTC at a UTC instant.
  static TimeSpan UtcOffsetAt(std::int64_t utcTicks);

  // Stops the clock at a UTC instant.
  static void SetUtcTicks(std::int64_t utcTicks);
  // Stops the clock so that Ticks() (the local reading) returns the given count.
  static void SetTicks(std::int64_t localTicks);
  // Moves a stopped clock on; does nothing to a running one.
  static void Advance(TimeSpan span);
  // Sets any clock, stopped or running, forward (or back, with a negative span), as a player setting
  // the device's clock would.
  static void Shift(TimeSpan span);
  // Reads UTC ticks from the given source from now on.
  static void SetTickSource(std::function<std::int64_t()> utcTicks);
  // A fixed offset from UTC instead of the system time zone; an empty one goes back to the system zone.
  static void SetUtcOffset(std::optional<TimeSpan> offset);
  // Back to the system clock and time zone.
  static void FollowSystem();
  static bool IsFollowingSystem();
};
