#pragma once
#include <cstdint>

// A seeded pseudo-random generator (PCG32): the same seed gives the same sequence on every machine.
// Game objects own one each (an enemy tower seeds its own from Clock::Ticks()); the static Range
// helpers draw from one shared engine generator, re-seeded from the clock whenever a World is created
// and seeded by hand with InitState.
class Random {
 public:
  explicit Random(int seed);
  // Seeded with the low 32 bits of the clock's local tick count.
  static Random FromClock();
  static int ClockSeed();

  // Uniform in [minValue, maxExclusive); minValue when the range is empty.
  int Next(int minValue, int maxExclusive);
  // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
  int Next(int maxExclusive);
  // Uniform in [0, 1).
  double NextDouble();
  std::uint32_t NextUInt();

  // The shared engine generator.
  static void InitState(int seed);
  // Uniform float in [a, b], both ends included (either order).
  static float Range(float a, float b);
  // Uniform integer in [minValue, maxExclusive); minValue when the range is empty.
  static int RangeInt(int minValue, int maxExclusive);
  // Uniform float in [0, 1].
  static float Value();

 private:
  static Random& Shared();
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};
