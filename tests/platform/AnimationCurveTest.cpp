/*
 * Checks curve values at and between keys, outside their range, and for curves with no key or a
 * single one. All curves go through one table of times and expected values, compared with a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"

namespace {

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndClampsOutside) {
  const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  // With flat tangents at both ends the value is 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028,
  // and at 0.9 it is 2.43 - 1.458 = 0.972.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents turn the segment into a step: it holds 1 up to time 1 and is 5 from there
  // on.
  const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
  // Added out of order: the keys sort themselves.
  const AnimationCurve bump({{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});

  struct Case {
    const char* name;
    const AnimationCurve* curve;
    float time;
    float value;
  };
  const Case cases[] = {
      {"linear start", &linear, 0.0f, 0.0f},  {"linear middle", &linear, 0.5f, 2.5f},
      {"linear end", &linear, 2.0f, 10.0f},   {"linear before", &linear, -3.0f, 0.0f},
      {"linear after", &linear, 9.0f, 10.0f}, {"ease middle", &ease, 0.5f, 0.5f},
      {"ease slow start", &ease, 0.1f, 0.028f}, {"ease slow end", &ease, 0.9f, 0.972f},
      {"step holds", &step, 0.99f, 1.0f},     {"step lands", &step, 1.0f, 5.0f},
      {"bump top", &bump, 0.5f, 1.0f},        {"bump flank", &bump, 0.25f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.name;
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(AnimationCurve({{0.5f, 7.0f, 0.0f, 0.0f}}).Evaluate(0.0f), 7.0f);
}

}  // namespace
