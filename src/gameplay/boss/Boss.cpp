/*
 * Turns unit contacts and arrow hits into single points of lost health. Both physics callbacks
 * meet in UnitReached, which filters out repeats, while ArrowHit goes straight to LoseHealth; at
 * zero, KillBoss does its shutdown once, guarded by Dead. StartCRTN records the full health that
 * the health counter measures its bar against.
 */
#include "gameplay/boss/Boss.h"

#include <algorithm>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/boss/BossHealthCounter.h"
#include "gameplay/boss/iBoss.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/core/GameObject.h"

// Null when no controller is set or when the component does not implement iBoss, so callers must
// check the result.
iBoss* Boss::iBossController() const { return dynamic_cast<iBoss*>(BossController.get()); }

void Boss::Start() { StartRoutine(StartCRTN()); }

Routine Boss::StartCRTN() {
  Dead = false;
  StartHealth = Health;
  if (GameplayManager* gm = GameplayManager::Instance; gm && gm->UnitContainer) {
    gameObject().SetParent(gm->UnitContainer.get());
    if (PointerControler) PointerControler->SetParent(gm->UnitContainer.get());
  }
  co_await WaitForEndOfFrame();
  if (PointerControler) PointerControler->transform.SetPosition(transform().position() + Vec3(0.0f, 0.0f, -2.0f));
  if (healthCounter) healthCounter->SetCount();
  id = Tower::towerId++;
}

void Boss::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Friendly unit")) UnitReached(*collision.gameObject);
}

void Boss::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("Friendly unit")) UnitReached(other.gameObject());
}

void Boss::UnitReached(GameObject& unit) {
  // Drops references to units that are gone, so the list holds only living ones and the search
  // below stays short.
  std::erase_if(countedUnits_, [](const Ref<GameObject>& u) { return !u; });
  if (std::any_of(countedUnits_.begin(), countedUnits_.end(), [&](const Ref<GameObject>& u) { return u == &unit; }))
    return;
  countedUnits_.emplace_back(&unit);
  LoseHealth();
}

void Boss::ArrowHit() { LoseHealth(); }

void Boss::LoseHealth() {
  --Health;
  if (healthCounter) healthCounter->SetCount();
  if (Health <= 0) {
    Health = 0;
    KillBoss();
  }
}

void Boss::KillBoss() {
  // A hit after death still gets here: Health goes from 0 to -1 and back to 0, and this stops a
  // second Kill.
  if (Dead) return;
  Dead = true;
  if (GameplayManager::Instance) GameplayManager::Instance->RemoveAllSupplyingTowers(id);
  if (PointerControler) PointerControler->SetActive(false);
  if (col) col->SetEnabled(false);
  if (iBoss* controller = iBossController()) controller->Kill();
}
