/*
 * Runs the troll's fight as a chain of routines. Start subscribes to the skeleton's events and
 * launches OpeningCRTN, which makes one opening attack and then hands over to the
 * TrollBehaviourCRTN loop. OnAnimationEvent only raises flags, which the attack routines wait for
 * and clear. SetUpRockLaunch has to succeed before LaunchRockCRTN, because it picks the tower that
 * the boulder destroys. Kill ends all of this and starts the fall.
 */
#include "gameplay/boss/TrollController.h"

#include "services/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/PauseAwareWait.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"

namespace {
std::string Position(const GameObject& o) {
  const Vec3 p = o.transform.position();
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void TrollController::Start() {
  if (TrollSkeleton)
    eventToken_ = TrollSkeleton->SubscribeEvents([this](const std::string& name) { OnAnimationEvent(name); });
  StartRoutine(OpeningCRTN());
}

void TrollController::OnDestroy() {
  // The subscribed callback captures this component, so it must not outlive it.
  if (TrollSkeleton && eventToken_) TrollSkeleton->Unsubscribe(eventToken_);
  eventToken_ = 0;
}

// After the frame's animations: the level's shake moves the troll's parent, never the troll.
void TrollController::LateUpdate() { transform().SetPosition({pos.x, pos.y, 0.0f}); }

// A flag stays raised until a routine clears it, so an event that fires before the routine reaches
// its wait is not missed.
void TrollController::OnAnimationEvent(const std::string& name) {
  if (name == "sound-throw") {
    throwSound = true;
  } else if (name == "throw") {
    throwRelease = true;
  } else if (name == "end-throw") {
    throwEnd = true;
  } else if (name == "sound-smash") {
    smashStart = true;
  } else if (name == "smash") {
    smashHit = true;
  } else if (name == "end-smash") {
    smashEnd = true;
  } else if (name == "fall") {
    fallHit = true;
  } else if (name == "end-fall") {
    fallEnd = true;
    Log::Info("fall end");
  }
}

void TrollController::Kill() {
  fallHit = false;
  fallEnd = false;
  dead = true;
  // Cuts off any attack in mid-step. It has to come before KillCRTN starts, or the fall would be
  // stopped as well.
  StopAllRoutines();
  StartRoutine(KillCRTN());
}

std::vector<Ref<GameObject>> TrollController::friendlyTowers() const {
  return GameplayManager::Instance ? GameplayManager::Instance->FriendlyTowersObj : std::vector<Ref<GameObject>>{};
}

std::vector<Ref<GameObject>> TrollController::neutralTowers() const {
  return GameplayManager::Instance ? GameplayManager::Instance->NeutralTowersObj : std::vector<Ref<GameObject>>{};
}

std::vector<Ref<GameObject>> TrollController::allTowers() const {
  // This list is a copy, so adding the neutral towers leaves the manager's own list as it was.
  std::vector<Ref<GameObject>> all = friendlyTowers();
  for (auto& tower : neutralTowers()) all.push_back(tower);
  return all;
}

void TrollController::Play(const char* animation, bool looping) {
  if (!TrollSkeleton) return;
  TrollSkeleton->loop = looping;
  TrollSkeleton->SetAnimationName(animation);
}

bool TrollController::BattleOver() { return GameplayManager::gameOver; }

bool TrollController::CycleGoesOn() const { return boss && !boss->Dead && !BattleOver(); }

Routine TrollController::OpeningCRTN() {
  dead = false;
  // The resting point: LateUpdate puts the troll back on it, and the stone in its hand is placed
  // relative to it.
  pos = transform().position();
  rand = std::make_unique<Random>(Random::ClockSeed());
  co_await WaitForEndOfFrame();
  co_await PauseAwareWait::Seconds(1.0f);
  switch (StartAttack) {
    case Attacks::SmashGround:
      co_await SmashGroundCRNT();
      break;
    case Attacks::SummonGremlins:
      co_await SummonGremlinsCRTN();
      break;
    case Attacks::LaunchStone:
      // With no neutral tower to aim at the opening throw is left out.
      if (SetUpRockLaunch(true)) {
        // The target is already marked, so the player sees the danger zone for these seconds
        // before the throw begins.
        co_await PauseAwareWait::Seconds(5.0f);
        co_await LaunchRockCRTN();
        if (DangerZone) DangerZone->SetActive(false);
      }
      break;
  }
  co_await PauseAwareWait::Seconds(5.0f);
  StartRoutine(TrollBehaviourCRTN());
}

Routine TrollController::TrollBehaviourCRTN() {
  while (CycleGoesOn()) {
    // Reset once per cycle, so that DoInBetweenAttack can draw a summons again.
    summonedGremlins = false;
    co_await PauseAwareWait::WhilePaused();
    for (int i = 0; i < NumberOfLightAttacks && !BattleOver(); ++i) {
      co_await PauseAwareWait::Seconds(LightAttackCooldown);
      // The battle can end during the cooldown, so it is checked again before an attack starts.
      if (BattleOver()) break;
      co_await DoInBetweenAttack();
    }
    if (BattleOver()) co_return;
    // No friendly or neutral tower left: the cooldown still passes (so the cycle always takes time),
    // but there is nothing to throw at.
    const bool aimed = SetUpRockLaunch(false);
    // The tower is chosen before this wait, which keeps the marker on it for the whole cooldown as
    // a warning.
    co_await PauseAwareWait::Seconds(HeavyAttackCooldown);
    if (BattleOver()) co_return;
    if (!aimed) continue;
    co_await LaunchRockCRTN();
    if (DangerZone) DangerZone->SetActive(false);
  }
}

Routine TrollController::DoInBetweenAttack() {
  // The upper bound is excluded, so the draw is 0 to 4 and a summons has a one in five chance.
  // Without a generator the value 1 leads to the smash.
  const int draw = rand ? rand->Next(0, 5) : 1;
  if (draw == 0 && !summonedGremlins) {
    co_await SummonGremlinsCRTN();
  } else {
    co_await SmashGroundCRNT();
  }
}

GameObject* TrollController::GetRandomTower(const std::vector<Ref<GameObject>>& towers) {
  if (towers.empty() || !rand) return nullptr;
  // With three towers the index is 0, 1 or 2; the empty list was turned away above because it has
  // no valid index.
  return towers[static_cast<std::size_t>(rand->Next(0, static_cast<int>(towers.size())))].get();
}

GameObject* TrollController::GetFriendlyTower() { return GetRandomTower(friendlyTowers()); }

bool TrollController::SetUpRockLaunch(bool neutral) {
  GameObject* chosen = GetRandomTower(neutral ? neutralTowers() : allTowers());
  Tower* tower = chosen ? chosen->GetComponent<Tower>() : nullptr;
  // Returns before any selection changes, so a failed attempt leaves the earlier target and the
  // marker as they were.
  if (!tower || !tower->Base()) return false;
  selectedTower = chosen;
  selectedTowerBase = tower->Base();
  Log::Info("st: " + Position(*chosen));
  Log::Info("stb: " + Position(*selectedTowerBase));
  if (DangerZone) {
    // Moved before it is switched on, so the marker does not show at its previous place.
    DangerZone->transform.SetPosition(selectedTowerBase->transform.position());
    DangerZone->SetActive(true);
  }
  return true;
}
