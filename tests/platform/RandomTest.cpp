/*
 * Checks a seeded generator, both as a value a test owns and as the one shared through static
 * calls: repeatability, range limits, rough evenness and seeding. Draws collects a run of numbers
 * into a vector, so that two sequences can be compared whole. The last test changes static state,
 * the shared generator and the clock, and hands the clock back to the system at its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/World.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/Random.h"

namespace {

// The generator comes in by value, so drawing here leaves the caller's own state where it was.
std::vector<int> Draws(Random r, int count, int maxExclusive) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(r.Next(maxExclusive));
  return values;
}

TEST(RandomTest, SameSeedSameSequence) {
  EXPECT_EQ(Draws(Random(42), 50, 1000), Draws(Random(42), 50, 1000));
  EXPECT_NE(Draws(Random(42), 50, 1000), Draws(Random(43), 50, 1000));
  // Pinned: a change of the generator would silently change every recorded battle.
  EXPECT_EQ(Draws(Random(7), 6, 100), (std::vector<int>{21, 57, 72, 99, 72, 22}));
}

TEST(RandomTest, DrawsStayInTheirRange) {
  struct Case {
    int min, maxExclusive;
  };
  const Case cases[] = {{0, 10}, {10, 50}, {-5, 5}, {0, 1}, {INT_MIN, INT_MAX}, {-3, -1}};
  Random r(1);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Next(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which does not fit an int.
    const long long width = static_cast<long long>(c.maxExclusive) - c.min;
    // Full coverage is asked of narrow ranges alone: over 40 values, 2000 draws give about 50 to
    // each.
    if (width <= 40) {
      EXPECT_EQ(static_cast<long long>(seen.size()), width) << "every value is drawn";
    }
  }
  // An empty or reversed range yields its lower bound instead of failing.
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(5, 2), 5);
  EXPECT_EQ(r.Next(0), 0);
  for (int i = 0; i < 1000; ++i) {
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
  Random r(2024);
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) ++counts[r.Next(10)];
  // 100000 draws over 10 buckets average 10000 each, so the bounds allow 5 percent either way; the
  // fixed seed keeps the outcome repeatable.
  for (int c : counts) {
    EXPECT_GT(c, 9500);
    EXPECT_LT(c, 10500);
  }
}

TEST(RandomTest, SharedGeneratorIsSeededByHandOrFromTheClock) {
  Random::InitState(99);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
  Random::InitState(99);
  for (float f : first) EXPECT_EQ(Random::Range(-1.0f, 1.0f), f);

  for (int i = 0; i < 1000; ++i) {
    // The bounds are passed in reverse order on purpose: the float range must accept them either
    // way round.
    const float f = Random::Range(2.0f, 0.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 2.0f);
    const int n = Random::RangeInt(10, 50);
    ASSERT_GE(n, 10);
    ASSERT_LT(n, 50);
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

  // With the clock fixed, every World starts the shared generator, and every clock-seeded one, alike.
  Clock::SetTicks(DateTime(2025, 3, 5, 14, 7, 9).Ticks());
  std::vector<int> runs[2];
  for (auto& run : runs) {
    World world;
    for (int i = 0; i < 5; ++i) run.push_back(Random::RangeInt(0, 1000));
    run.push_back(Random::FromClock().Next(1000));
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(Random::ClockSeed(), static_cast<int>(static_cast<std::uint32_t>(Clock::Ticks())));
  Clock::FollowSystem();
}

}  // namespace
