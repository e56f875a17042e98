/*
 * Keeps one process-wide State that selects where UTC ticks come from: a fixed count, a supplied
 * function or the system clock. The local reading is derived from UtcTicks by DateTime::Now, which
 * calls back here for the offset. The shift counts only while the clock runs, and the offset
 * override works in every mode.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/time/DateTime.h"

namespace {

enum class Mode { System, Fixed, Source };

struct State {
  Mode mode = Mode::System;
  std::int64_t fixedUtcTicks = 0;
  std::function<std::int64_t()> source;
  std::optional<TimeSpan> offset;
  std::int64_t shiftTicks = 0;  // how far a running clock has been set away from its source
};

State& TheState() {
  static State state;
  return state;
}

std::int64_t SystemUtcTicks() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // A tick is 100 ns and system_clock counts from 1970, hence the division and the added epoch.
  return DateTime::kUnixEpochTicks + sinceEpoch / 100;
}

TimeSpan SystemOffsetAt(std::int64_t utcTicks) {
  std::int64_t seconds = (utcTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  // Division truncates toward zero: one tick before 1970 gives 0 seconds, and the decrement makes
  // that -1.
  if (utcTicks < DateTime::kUnixEpochTicks && (utcTicks - DateTime::kUnixEpochTicks) % TimeSpan::kTicksPerSecond)
    --seconds;  // round toward the past
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return {};
  return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond);
}

}  // namespace

std::int64_t Clock::UtcTicks() {
  const State& s = TheState();
  switch (s.mode) {
    case Mode::Fixed:
      return s.fixedUtcTicks;
    case Mode::Source:
      return s.source() + s.shiftTicks;
    case Mode::System:
      break;
  }
  return SystemUtcTicks() + s.shiftTicks;
}

std::int64_t Clock::Ticks() { return DateTime::Now().Ticks(); }

TimeSpan Clock::UtcOffsetAt(std::int64_t utcTicks) {
  const State& s = TheState();
  return s.offset ? *s.offset : SystemOffsetAt(utcTicks);
}

void Clock::SetUtcTicks(std::int64_t utcTicks) {
  State& s = TheState();
  s.mode = Mode::Fixed;
  s.fixedUtcTicks = utcTicks;
  // shiftTicks is kept but not read while fixed; it applies again once SetTickSource sets the
  // clock running.
  s.source = nullptr;
}

void Clock::SetTicks(std::int64_t localTicks) {
  // Converts with the offset in force now, so a later SetUtcOffset changes what Ticks() returns.
  SetUtcTicks(DateTime(localTicks, DateTimeKind::Local).ToUniversalTime().Ticks());
}

void Clock::Advance(TimeSpan span) {
  State& s = TheState();
  if (s.mode == Mode::Fixed) s.fixedUtcTicks += span.Ticks();
}

void Clock::Shift(TimeSpan span) {
  State& s = TheState();
  if (s.mode == Mode::Fixed) {
    s.fixedUtcTicks += span.Ticks();
  } else {
    s.shiftTicks += span.Ticks();
  }
}

void Clock::SetTickSource(std::function<std::int64_t()> utcTicks) {
  State& s = TheState();
  // An empty function means system time. The test must come before the move, which may empty the
  // argument.
  s.mode = utcTicks ? Mode::Source : Mode::System;
  s.source = std::move(utcTicks);
}

void Clock::SetUtcOffset(std::optional<TimeSpan> offset) { TheState().offset = offset; }

void Clock::FollowSystem() { TheState() = State{}; }

bool Clock::IsFollowingSystem() {
  const State& s = TheState();
  return s.mode == Mode::System && !s.offset && s.shiftTicks == 0;
}
