/*
 * Checks that the first component to claim a shared instance pointer keeps it, and that a later
 * copy is removed, alone or with its object. Claiming happens in Awake and releasing in OnDestroy,
 * and the checks follow a world step.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

class Keeper : public Component {
 public:
  // Static, so it outlives each test's world. SetUp clears it so that no case starts with a
  // pointer into an earlier world.
  static inline Keeper* Instance = nullptr;
  static inline DuplicateGoes duplicate = DuplicateGoes::Component;
  void Awake() override { ClaimInstance(Instance, *this, duplicate); }
  void OnDestroy() override { ReleaseInstance(Instance, *this); }
};

struct DuplicateCase {
  const char* name;
  DuplicateGoes duplicate;
  bool copyObjectStays;
};

class SingleInstanceTest : public ::testing::TestWithParam<DuplicateCase> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Keeper::Instance = nullptr;
    Keeper::duplicate = GetParam().duplicate;
  }
  void TearDown() override { Log::SetEcho(true); }
  World world;
};

TEST_P(SingleInstanceTest, TheFirstKeepsThePlaceAndTheCopyGoes) {
  GameObject& first = world.CreateObject("First");
  Keeper& kept = first.AddComponent<Keeper>();
  GameObject& second = world.CreateObject("Second");
  // A Ref turns false once its target is destroyed, so it can still be asked after the step; a
  // plain reference would dangle.
  Ref<Keeper> copy = &second.AddComponent<Keeper>();
  Ref<GameObject> copyObject = &second;
  world.Step(kStep);

  EXPECT_EQ(Keeper::Instance, &kept);
  EXPECT_FALSE(copy);
  EXPECT_EQ(static_cast<bool>(copyObject), GetParam().copyObjectStays);

  // Only the holder frees the place.
  world.Destroy(&first);
  world.Step(kStep);
  EXPECT_EQ(Keeper::Instance, nullptr);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Duplicates, SingleInstanceTest,
                         ::testing::Values(DuplicateCase{"OnlyTheComponent", DuplicateGoes::Component, true},
                                           DuplicateCase{"TheWholeObject", DuplicateGoes::Object, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
