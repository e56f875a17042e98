/*
 * Holds a state and an odd increment per generator, both derived from one seed; NextUInt advances
 * the state and scrambles the old one into 32 bits. The other draws are built on it, so the number
 * and order of calls decide every later value. The static helpers share one generator, which a
 * callback registered with StaticReset re-seeds from the clock.
 */
#include "platform/time/Random.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/time/Clock.h"

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

// Spreads a small seed over the 64-bit state so that neighbouring seeds do not give related streams.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

const bool kReset = StaticReset::Add([] { Random::InitState(Random::ClockSeed()); });
}  // namespace

Random::Random(int seed) {
  // Going through 32 unsigned bits avoids sign extension: seed -1 becomes 4294967295.
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  // Each SplitMix call advances x, so swapping these two steps would change every seeded sequence.
  increment_ = (SplitMix(x) << 1) | 1;  // the stream must be odd
  state_ = SplitMix(x);
  NextUInt();
}

int Random::ClockSeed() { return static_cast<int>(static_cast<std::uint32_t>(Clock::Ticks())); }

Random Random::FromClock() { return Random(ClockSeed()); }

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  // Rotates right by rot. The mask turns a left shift of 32, undefined for this type, into 0 when
  // rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Next(int minValue, int maxExclusive) {
  if (maxExclusive <= minValue) return minValue;
  const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minValue);
  // Multiply-and-shift with rejection of the short end: every value of the range equally likely.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * range;
  auto low = static_cast<std::uint32_t>(m);
  if (low < range) {
    // This equals 2^32 mod range: for a range of 10 it is 6, so low values 0 to 5 are drawn again.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minValue) + static_cast<std::int64_t>(m >> 32));
}

int Random::Next(int maxExclusive) { return Next(0, maxExclusive); }

double Random::NextDouble() {
  const std::uint64_t high = NextUInt() >> 5;  // 27 bits
  const std::uint64_t low = NextUInt() >> 6;   // 26 bits
  // The 53 bits fit a double exactly, so the largest result, (2^53 - 1) / 2^53, stays below 1.
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

Random& Random::Shared() {
  static Random shared(0);
  return shared;
}

void Random::InitState(int seed) { Shared() = Random(seed); }

float Random::Value() { return static_cast<float>(Shared().NextUInt() / 4294967295.0); }

float Random::Range(float a, float b) {
  const double t = Shared().NextUInt() / 4294967295.0;
  const auto value = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::RangeInt(int minValue, int maxExclusive) { return Shared().Next(minValue, maxExclusive); }
