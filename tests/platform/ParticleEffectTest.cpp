/*
 * Drives a ParticleEffect through fixed world steps and counts its live particles after each
 * phase. Play emits the burst at once, then the steps add particles at the set rate and age them.
 * The effect stops playing before its last particles are gone, so isPlaying and IsAlive are
 * checked separately.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleEffect.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

TEST(ParticleEffectTest, PlaysForItsDurationAndParticlesDieAfterTheirLifetime) {
  World world;
  GameObject& object = world.CreateObject("HitParticles");
  object.transform.SetPosition({2.0f, -1.0f, 0.0f});
  auto& fx = object.AddComponent<ParticleEffect>();
  fx.burst = 5;
  fx.rate = 30.0f;
  fx.duration = 0.5f;
  fx.lifetime = 0.3f;
  // Without jitter the moment of each death is predictable.
  fx.lifetimeJitter = 0.0f;
  fx.startColor = {1, 0, 0, 1};
  fx.endColor = {1, 0, 0, 0};

  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  ASSERT_EQ(fx.particles().size(), 5u);
  for (const auto& p : fx.particles()) EXPECT_EQ(p.position, Vec2(2.0f, -1.0f));

  world.Step(kStep);
  EXPECT_EQ(fx.particles().size(), 6u) << "one more per 1/30 s at 30 per second";
  for (const auto& p : fx.particles()) {
    EXPECT_LT(p.color.a, 1.0f + 1e-6f);
    EXPECT_GE(p.color.a, 0.0f);
  }
  for (int i = 0; i < 14; ++i) world.Step(kStep);  // 0.5 s played
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.IsAlive());
  // Ten steps are 0.33 s, longer than the 0.3 s lifetime, so even the last particle emitted has
  // died.
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleEffectTest, StopAndLoopingAndTheCap) {
  World world;
  auto& fx = world.CreateObject("trail").AddComponent<ParticleEffect>();
  fx.looping = true;
  fx.burst = 0;
  fx.rate = 300.0f;
  fx.lifetime = 10.0f;
  fx.maxParticles = 50;
  fx.Play();
  // 600 particles would be due in these 2 s and none is old enough to die, so only the cap can
  // hold the count at 50.
  for (int i = 0; i < 60; ++i) world.Step(kStep);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 50u);
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 50u) << "stopping leaves the particles out to fade";
  fx.Stop(true);
  EXPECT_TRUE(fx.particles().empty());
}

}  // namespace
