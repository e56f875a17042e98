#include <gtest/gtest.h>

#include <vector>

#include "content/AttackBuzz.h"
#include "platform/input/Haptics.h"

namespace {

// The motor, as the buzzes it was asked for.
struct RecordingHaptics : Haptics {
  std::vector<int> buzzes;
  void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
};

struct AttackBuzzTest : ::testing::Test {
  void SetUp() override { Haptics::SetCurrent(&motor); }
  void TearDown() override { Haptics::SetCurrent(nullptr); }
  RecordingHaptics motor;
};

// Attacks at these game times buzz only when the last buzz is at least the interval ago; an attack the
// pacer swallows does not push the next buzz back.
TEST_F(AttackBuzzTest, BuzzesAtMostOncePerInterval) {
  struct Attack {
    double at;
    bool buzzes;
  };
  const double gap = AttackBuzz::kInterval;
  AttackBuzz buzz;
  for (const Attack a : {Attack{0.0, true}, Attack{0.1, false}, Attack{1.0, false}, Attack{gap - 0.01, false},
                         Attack{gap, true}, Attack{gap + 2.0, false}, Attack{2 * gap + 0.5, true}, Attack{10 * gap, true}})
    EXPECT_EQ(buzz.Attacked(a.at), a.buzzes) << "attack at " << a.at << " s";
  ASSERT_EQ(motor.buzzes.size(), 4u);
  for (int ms : motor.buzzes) EXPECT_EQ(ms, AttackBuzz::kMilliseconds);
}

TEST_F(AttackBuzzTest, WithoutAMotorNothingHappens) {
  Haptics::SetCurrent(nullptr);
  AttackBuzz buzz;
  EXPECT_TRUE(buzz.Attacked(0.0)) << "the pacing holds whether or not there is a motor";
  EXPECT_TRUE(motor.buzzes.empty());
}

}  // namespace
