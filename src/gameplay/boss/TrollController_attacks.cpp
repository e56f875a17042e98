// The troll's attacks, each paced by the events of its animation: the ground smash, the summons of
// gremlins, the boulder throw, and its fall when its health runs out.
#include "services/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/GremlinSpawner.h"
#include "gameplay/boss/PauseAwareWait.h"
#include "gameplay/boss/TrollController.h"
#include "gameplay/boss/TrollHitZone.h"
#include "gameplay/boss/TrollRockController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"

namespace {
void PlaySound(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}
}  // namespace

Routine TrollController::SmashGroundCRNT() {
  if (dead) co_return;
  if (HitZone) HitZone->SetActive(true);
  // Two frame ends: the zone's contacts with the units already standing in it come in with the next
  // physics step.
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  smashEnd = smashHit = smashStart = false;
  TrollHitZone* zone = HitZone ? HitZone->GetComponent<TrollHitZone>() : nullptr;
  Log::Info("targets: ");
  if (zone)
    for (const auto& t : zone->targets)
      if (t) Log::Info("target: " + t->name);
  if (!zone || zone->targets.empty()) {
    // Nobody to hit: the troll calls its gremlins instead, even if it already did in this cycle.
    if (HitZone) HitZone->SetActive(false);
    co_await SummonGremlinsCRTN();
    co_return;
  }
  co_await PauseAwareWait::WhilePaused();
  Play("giant_smash", false);
  co_await WaitUntil([this] { return smashStart; });
  smashStart = false;
  PlaySound("troll smash");
  co_await WaitUntil([this] { return smashHit; });
  smashHit = false;
  co_await PauseAwareWait::WhilePaused();
  if (!GameplayManager::gameOver && zone) {
    zone->Freeze();
    if (SmashParticles) SmashParticles->Play();
    if (GameplayManager::Instance) GameplayManager::Instance->ShakeLevel();
    for (const auto& t : zone->targets)
      if (Unit* unit = t ? t->GetComponent<Unit>() : nullptr) unit->Kill();
    zone->targets = {};
    zone->Unfreeze();
  }
  if (HitZone) HitZone->SetActive(false);
  co_await PauseAwareWait::WhilePaused();
  co_await WaitUntil([this] { return smashEnd; });
  smashEnd = false;
  co_await PauseAwareWait::WhilePaused();
  Play("giant_idle", true);
  co_await NextFrame();
}

Routine TrollController::SummonGremlinsCRTN() {
  if (dead) {
    co_await NextFrame();
    co_return;
  }
  co_await PauseAwareWait::WhilePaused();
  summonedGremlins = true;
  PlaySound("gremlins");
  for (const auto& spawner : Spawners)
    if (spawner) spawner->DeployGremlins(GetFriendlyTower(), NumberOfGremlinsToSpawn);
  co_await NextFrame();
}

Routine TrollController::LaunchRockCRTN() {
  if (dead) {
    co_await NextFrame();
    co_return;
  }
  co_await PauseAwareWait::WhilePaused();
  throwSound = throwRelease = throwEnd = rockLanded = false;
  Play("giant_throw", false);
  PlaySound("troll throw");
  co_await WaitUntil([this] { return throwSound; });
  throwSound = false;
  co_await WaitUntil([this] { return throwRelease; });
  throwRelease = false;
  co_await PauseAwareWait::WhilePaused();
  StartRoutine(FinishTrollThrowAnimCRTN());
  SetStoneInHand();
  TrollRockController* rock = Stone ? Stone->GetComponent<TrollRockController>() : nullptr;
  if (rock) {
    rock->ThrowRock(DangerZone ? DangerZone->transform.position() : Stone->transform.position());
    if (GameObject* spin = Stone->GetChild(0))
      if (auto* animator = spin->GetComponent<Animator>()) animator->SetTrigger("Throw");
    co_await WaitUntil([this] { return rockLanded; });
  }
  // A boulder that comes down after the battle has ended breaks nothing: the result is already decided.
  if (selectedTower && !GameplayManager::gameOver)
    if (Tower* tower = selectedTower->GetComponent<Tower>()) tower->DestroyTower();
  StartRoutine(TriggerDangerZoneCRTN());
  if (Stone) Stone->SetActive(false);
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  if (DangerZone) DangerZone->SetActive(false);
  co_await NextFrame();
}

Routine TrollController::FinishTrollThrowAnimCRTN() {
  co_await PauseAwareWait::WhilePaused();
  co_await WaitUntil([this] { return throwEnd; });
  throwEnd = false;
  Play("giant_idle", true);
}

Routine TrollController::TriggerDangerZoneCRTN() {
  Ref<Collider2D> trigger = DangerZone ? DangerZone->GetComponent<Collider2D>() : nullptr;
  if (!trigger) co_return;
  trigger->SetEnabled(true);
  // Physics steps once at the start of a frame: switched off at this frame's end, the trigger would
  // never meet a unit. It stays on through the next step instead.
  co_await NextFrame();
  if (trigger) trigger->SetEnabled(false);
}

void TrollController::SetStoneInHand() {
  if (!Stone) return;
  Stone->SetActive(true);
  Stone->transform.SetPosition(pos + Vec3(StoneOffset.x, StoneOffset.y, 0.0f));
  Stone->transform.SetRotation(StoneStartRotation);
}

// The fall is the battle's last sight when the troll's death wins it, and a won battle stays paused
// behind its end window: only a pause of a battle still running holds the fall.
Routine TrollController::KillCRTN() {
  auto heldByPause = [] { return PauseAwareWait::BattlePaused() && !GameplayManager::gameOver; };
  for (auto* part : {HitZone.get(), DangerZone.get(), Stone.get()})
    if (part) part->SetActive(false);
  co_await WaitWhile(heldByPause);
  Play("giant_fall", false);
  PlaySound("troll fall");
  co_await WaitUntil([this] { return fallHit; });
  fallHit = false;
  if (heldByPause()) co_await WaitWhile(heldByPause);
  if (DeathParticles) DeathParticles->Play();
  co_await WaitUntil([this] { return fallEnd; });
  fallEnd = false;
  if (heldByPause()) co_await WaitWhile(heldByPause);
  Play("giant_fall-idle", true);
}
