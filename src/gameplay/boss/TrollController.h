#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameplay/boss/iBoss.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Random.h"

class Boss;
class GremlinSpawner;
class ParticleEffect;
class SkeletonAnimation;

// The troll, the boss of boss levels. It never moves; it attacks in a fixed cycle of light attacks (a
// ground smash that kills the player's units in front of it, or a summons of gremlins) and one heavy
// attack (a boulder thrown at a friendly or neutral tower, which destroys it). Every step is paced by
// the events of its skeletal animations and waits while the battle is paused.
class TrollController : public Component, public iBoss {
 public:
  enum class Attacks { SmashGround = 0, SummonGremlins = 1, LaunchStone = 2 };

  Ref<::Boss> boss;
  Ref<SkeletonAnimation> TrollSkeleton;
  Attacks StartAttack = Attacks::SmashGround;
  int NumberOfLightAttacks = 3;
  float LightAttackCooldown = 3.0f;
  float HeavyAttackCooldown = 3.0f;
  Ref<GameObject> HitZone;
  Ref<GameObject> DangerZone;
  Ref<ParticleEffect> SmashParticles;
  Ref<ParticleEffect> DeathParticles;
  Ref<GameObject> Stone;
  Vec2 StoneOffset{};
  float StoneStartRotation = 0.0f;
  int NumberOfGremlinsToSpawn = 3;
  std::vector<Ref<GremlinSpawner>> Spawners;

  Ref<GameObject> selectedTower;
  Ref<GameObject> selectedTowerBase;
  std::unique_ptr<Random> rand;
  bool dead = false;
  bool rockLanded = false;
  Vec3 pos{};
  bool summonedGremlins = false;
  bool fallHit = false, fallEnd = false, smashHit = false, smashStart = false, smashEnd = false;
  bool throwSound = false, throwRelease = false, throwEnd = false;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Kill() override;
  void StoneLanded() { rockLanded = true; }
  void OnAnimationEvent(const std::string& eventName);

  // The tower lists the troll aims at: enemy towers are never its targets.
  std::vector<Ref<GameObject>> friendlyTowers() const;
  std::vector<Ref<GameObject>> neutralTowers() const;
  std::vector<Ref<GameObject>> allTowers() const;

 private:
  Routine OpeningCRTN();
  Routine TrollBehaviourCRTN();
  Routine DoInBetweenAttack();
  Routine SmashGroundCRNT();
  Routine SummonGremlinsCRTN();
  Routine LaunchRockCRTN();
  Routine FinishTrollThrowAnimCRTN();
  Routine TriggerDangerZoneCRTN();
  Routine KillCRTN();
  // Picks the boulder's target and shows the danger zone on it; false when there is no tower to aim
  // at, and the heavy attack is then skipped.
  bool SetUpRockLaunch(bool neutral);
  GameObject* GetRandomTower(const std::vector<Ref<GameObject>>& towers);
  GameObject* GetFriendlyTower();
  void SetStoneInHand();
  void Play(const char* animation, bool looping);
  static bool BattleOver();
  bool CycleGoesOn() const;

  std::uint64_t eventToken_ = 0;
};
