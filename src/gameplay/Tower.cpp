/*
 * Runs a tower's life in battle: Start derives its levels, draw order and side from its scene
 * objects and tag, a routine then adds soldiers up to capacity, and the trigger handler adds or
 * removes one per arriving soldier. The paths meet in unitCount, and changes to it are followed by
 * UpdateUnitCount, which refreshes the display and raises the shared event. A count below zero
 * hands the tower to the manager for replacement or destruction. Pause and unpause events stop and
 * restart production, so the subscriptions must end with the tower.
 */
#include "gameplay/Tower.h"

#include <algorithm>
#include <cmath>

#include "services/AudioManager.h"
#include "gameplay/Archer.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Unit.h"
#include "gameplay/UnitCounter.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The id counter is static and would keep counting up otherwise; with the reset, SetID hands out
// ids from 0 again.
const bool kReset = StaticReset::Add([] { Tower::towerId = 0; });

bool ActiveInScene(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

SpriteRenderer* SpriteOf(GameObject* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }
}  // namespace

// Without a manager the battle counts as running, so the production and deployment routines don't
// block.
bool Tower::Paused() const { return GameplayManager::Instance && GameplayManager::Instance->paused; }

// towerLevel is used directly as the index, so it must stay within the table; a level change takes
// effect at the next call.
int Tower::Capacity() const { return GameResources::Get().UnitCap[static_cast<std::size_t>(towerLevel)]; }

void Tower::Start() {
  if (isFriendly || isEnemy) {
    pauseToken_ = GameplayManager::_pause.Subscribe([this] { StopGeneratingUnits(); });
    unpauseToken_ = GameplayManager::_unpause.Subscribe([this] { StartGeneratingUnits(); });
    subscribed_ = true;
  }
  upgradeWheelOpen = false;
  isSelected = false;
  UpdateUnitCount();
  genRate = GameResources::Get().UnitGenRates[static_cast<std::size_t>(towerLevel)];
  // The higher level is tested first because UpgradeArcher shows archer2 without hiding archer1,
  // so both can be active at once.
  if (ActiveInScene(archer2)) {
    archerLevel = 2;
  } else if (ActiveInScene(archer1)) {
    archerLevel = 1;
  }
  if (Archer) Archer->UpdateRange();
  // A neutral tower stops here: it gets no side, no soldier template and no draw order from this
  // method.
  if (gameObject().CompareTag("Neutral tower")) return;
  if (ActiveInScene(tower2)) {
    towerLevel = 2;
  } else if (ActiveInScene(tower1)) {
    towerLevel = 1;
  }
  if (ActiveInScene(shield2)) {
    shieldLevel = 2;
  } else if (ActiveInScene(shield1)) {
    shieldLevel = 1;
  }
  if (SpriteRenderer* body = SpriteOf(gameObject().GetChild(0))) {
    // Halves round to the even neighbour, like the engine's rounding.
    const float y = transform().position().y;
    // Towers lower on the screen get a higher order and so draw in front: y 1.25 gives -125 + 1001
    // = 876, y -0.5 gives 50 + 1001 = 1051. The half case y 0.125 gives -12.5, rounded to -12, so
    // 989.
    body->sortingOrder = static_cast<int>(std::nearbyint(y * -100.0f)) + 1001;
  }
  // Must follow the body's sorting above, since the upgrade sprites take their order from it.
  SetComponentSO();
  if (gameObject().CompareTag("Friendly tower")) {
    isFriendly = true;
    if (GameplayManager::Instance) unit = GameplayManager::Instance->FriendUnit;
  } else {
    isEnemy = true;
    if (GameplayManager::Instance) unit = GameplayManager::Instance->EnemyUnit;
  }
}

void Tower::OnDestroy() {
  // Both callbacks capture this tower, so they must be gone before it is. The flag keeps a tower
  // that never subscribed from handing back tokens it doesn't hold.
  if (subscribed_) {
    GameplayManager::_pause.Unsubscribe(pauseToken_);
    GameplayManager::_unpause.Unsubscribe(unpauseToken_);
    subscribed_ = false;
  }
}

// Soldiers carry this id as homeTower and deployments are paired by it, so it has to be unique
// within a battle.
void Tower::SetID() { id = towerId++; }

void Tower::SetComponentSO() {
  SpriteRenderer* body = SpriteOf(gameObject().GetChild(0));
  const int a = body ? body->sortingOrder : 0;
  Upgrades = gameObject().GetChild(2);
  if (!Upgrades) return;
  // One offset per child of Upgrades, in child order, so reordering those children changes what
  // covers what. With the body at 1001 they get 1000, 1003, 1004, 1004, 1002 and 1002: the first
  // lies behind the body, the rest in front.
  static constexpr int kOffsets[] = {-1, 2, 3, 3, 1, 1};
  for (int i = 0; i < 6; ++i)
    if (SpriteRenderer* sr = SpriteOf(Upgrades->GetChild(i))) sr->sortingOrder = a + kOffsets[i];
}

void Tower::StartGeneratingUnits() {
  // A second routine beside a running one would double the production.
  if (GenUnitsCRTN && IsRoutineRunning(GenUnitsCRTN)) return;
  GenUnitsCRTN = StartRoutine(GenerateUnitsCoroutine());
}

void Tower::StopGeneratingUnits() {
  if (GenUnitsCRTN) StopRoutine(GenUnitsCRTN);
  GenUnitsCRTN = {};
}

Routine Tower::GenerateUnitsCoroutine() {
  // Read again at every start because the level may have risen; UpgradeTower restarts this routine
  // for that reason.
  genRate = GameResources::Get().UnitGenRates[static_cast<std::size_t>(towerLevel)];
  for (;;) {
    // A full tower keeps checking once per genRate, so production resumes by itself after soldiers
    // leave.
    if (unitCount < Capacity()) {
      if (Paused()) co_await WaitWhile([this] { return Paused(); });
      if (unitCounter) unitCounter->DoGenUnitCycle();
      co_await WaitForSeconds(genRate);
      // The pause may have begun during the wait, and the finished soldier must not appear until
      // it ends.
      if (Paused()) co_await WaitWhile([this] { return Paused(); });
      ++unitCount;
      UpdateUnitCount();
    } else {
      co_await WaitForSeconds(genRate);
    }
  }
}

// The number changes at once, while the capacity ring goes through a routine that can wait for the
// counter to be set.
void Tower::UpdateUnitCount() {
  if (unitCounter) unitCounter->SetCount();
  if (gameObject().activeInHierarchy()) StartRoutine(SetCapFillCRTN());
  _unitUpdate.Invoke();
}

Routine Tower::SetCapFillCRTN() {
  co_await WaitWhile([this] { return !unitCounter; });
  // Worked out after the wait, so it uses the count of that moment. Arriving friends aren't held
  // to the capacity: 12 soldiers in a tower for 10 give 1.2, shown as a full ring.
  const float amount = static_cast<float>(unitCount) / static_cast<float>(Capacity());
  unitCounter->SetCapFill(std::min(amount, 1.0f));
}

// The deployments call this before they start, because their loops stop as soon as isSelected is
// true.
void Tower::Unselect() {
  if (!isFriendly) return;
  if (GameplayManager::Instance) GameplayManager::Instance->UnselectTower();
  isSelected = false;
}

void Tower::TurnOnSelection() {
  if (SelectionCircle) SelectionCircle->SetActive(true);
}

void Tower::TurnOffSelection() {
  if (SelectionCircle) SelectionCircle->SetActive(false);
}

// Raises the conversion event before the manager replaces the tower object; TurnToEnemy raises
// none.
void Tower::TurnToFriend() {
  _towerConverted.Invoke();
  if (GameplayManager::Instance) setting = GameplayManager::Instance->ReplaceTowerWithFriend(gameObject());
}

void Tower::TurnToEnemy() {
  if (GameplayManager::Instance) setting = GameplayManager::Instance->ReplaceTowerWithEnemy(gameObject());
}

void Tower::ClashSwords() {
  if (clashAnim) clashAnim->SetTrigger("Clash");
}

void Tower::DestroyTower() {
  GameplayManager* gm = GameplayManager::Instance;
  // The event goes out only if the manager confirms that the tower is in the battle.
  if (!gm || !gm->IsTowerInBattle(gameObject())) return;
  _towerDestroyed.Invoke();
  gm->DestroyTower(gameObject());
}

void Tower::OnTriggerEnter2D(Collider2D& other) {
  GameObject& visitor = other.gameObject();
  Unit* u = visitor.GetComponent<Unit>();
  // A soldier appears close to its own tower and may touch its trigger; without the homeTower
  // check it would be counted straight back in.
  if (!u || u->homeTower == id) return;
  _unitEntederTower.Invoke();
  // A tower on neither side matches neither case, so every soldier from either side costs it one.
  const bool sameSide = (isFriendly && visitor.CompareTag("Friendly unit")) ||
                        (!isFriendly && gameObject().CompareTag("Enemy tower") && visitor.CompareTag("Enemy unit"));
  int delta = 1;
  if (!sameSide) {
    if (HitParticles) HitParticles->Play();
    if (AudioManager::Instance) AudioManager::Instance->Play("tower enter");
    delta = -1;
  }
  unitCount += delta;
  // Capture needs one attacker more than the garrison: from 1 a hit leaves 0 and the tower holds,
  // from 0 it gives -1 and the tower falls.
  if (unitCount < 0) {
    if (visitor.CompareTag("Friendly unit")) {
      TurnToFriend();
    } else if (GameplayManager::Instance && GameplayManager::Instance->levelInst &&
               GameplayManager::Instance->levelInst->CompareTag("Boss level")) {
      GameplayManager::Instance->DestroyTower(gameObject());
    } else {
      TurnToEnemy();
    }
  }
  UpdateUnitCount();
  // Comes last because the capture branch above still reads the visitor's tag.
  world().Destroy(&visitor);
}
