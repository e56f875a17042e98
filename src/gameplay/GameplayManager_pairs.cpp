// Tower pairs, capture and destruction: the battle manager's operations for towers changing hands.
#include <algorithm>

#include "services/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "helpers/SpriteSorting.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kSamePositionSqr = 9.99999944e-11f;

// Removes the first reference to the item and reports whether there was one. The capture methods
// use the result to tell a registered tower from one that has already left.
template <class T>
bool EraseRef(std::vector<Ref<T>>& list, const T* item) {
  const auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void PlaySound(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}
}  // namespace

void GameplayManager::AddTowerPair(int sourceID, int targetID) {
  // The map is keyed by source, so a tower has one target at a time while a target may have many
  // sources. An existing pair wins: with 3 to 7 stored, adding 3 to 9 changes nothing until the
  // pair of 3 is removed.
  if (TowersAndTargets.contains(sourceID)) return;
  Log::Info("Added tower pair: " + std::to_string(sourceID) + ", " + std::to_string(targetID));
  TowersAndTargets[sourceID] = targetID;
}

void GameplayManager::RemoveTowerPair(int sourceID) { TowersAndTargets.erase(sourceID); }

bool GameplayManager::TowerConnectionExists(int sourceId) const { return TowersAndTargets.contains(sourceId); }

std::vector<int> GameplayManager::RemoveAllSupplyingTowers(int targetId) {
  // Sources are collected first and erased afterwards, because erasing the entry the range loop
  // stands on would invalidate its iterator. The list is returned so the caller can pair the same
  // sources again.
  std::vector<int> sources;
  for (const auto& [source, target] : TowersAndTargets)
    if (target == targetId) sources.push_back(source);
  for (int source : sources) {
    Log::Info("removed source: " + std::to_string(source));
    TowersAndTargets.erase(source);
  }
  return sources;
}

void GameplayManager::ReplaceAllSupplyingTowers(const Tower& oldTower, const Tower& newTower) {
  // Removal has to come first, as AddTowerPair refuses a source that is still present. With pairs
  // 3 to 7 and 4 to 7, replacing tower 7 by tower 12 leaves 3 to 12 and 4 to 12.
  for (int source : RemoveAllSupplyingTowers(oldTower.id)) AddTowerPair(source, newTower.id);
}

int GameplayManager::ReplaceTowerWithFriend(GameObject& self) {
  Tower* old = self.GetComponent<Tower>();
  if (self.CompareTag("Enemy tower")) {
    // Leaving the registry guards against a double capture: a second call for the same object
    // finds no entry and returns -1 before another tower is built.
    if (!EraseRef(EnemyTowersObj, &self)) return -1;
    EraseRef(EnemyTowersTwr, old);
  } else if (self.CompareTag("Neutral tower")) {
    if (!EraseRef(NeutralTowersObj, &self)) return -1;
  }
  return ReplaceTower(self, true);
}

int GameplayManager::ReplaceTowerWithEnemy(GameObject& self) {
  Tower* old = self.GetComponent<Tower>();
  if (self.CompareTag("Friendly tower")) {
    if (!EraseRef(FriendlyTowersObj, &self)) return -1;
    EraseRef(FriendTowersTwr, old);
    if (old) old->upgradeWheelOpen = false;
    const Vec3 d = self.transform.position() - towerArrowStartPos;
    // If the lost tower stands where the current drag began, the arrow goes with it, since the
    // player can no longer send from there. Drags from other towers go on.
    if (arrowActive && d.x * d.x + d.y * d.y + d.z * d.z < kSamePositionSqr) HideArrow();
  } else if (self.CompareTag("Neutral tower")) {
    if (!EraseRef(NeutralTowersObj, &self)) return -1;
  }
  return ReplaceTower(self, false);
}

// The second half of a capture, once the old tower has left its registry: a fresh tower of the
// capturing side takes its place, starting empty, and the streams aimed at the old one follow.
int GameplayManager::ReplaceTower(GameObject& self, bool friendly) {
  Tower* old = self.GetComponent<Tower>();
  // The new tower gets the old one's parent and position, so paths precomputed for that spot still
  // fit.
  GameObject* created = world().Instantiate(friendly ? FriendTwr : EnemyTwr, self.parent(), self.transform.position());
  if (!created) return -1;
  if (GameObject* body = created->GetChild(0))
    if (auto* sr = body->GetComponent<SpriteRenderer>()) SpriteSorting::SetSpriteSortOrder(created->transform, *sr);
  Tower* fresh = created->GetComponent<Tower>();
  if (fresh) {
    fresh->SetComponentSO();
    fresh->unitCount = 0;
    fresh->isFriendly = friendly;
    // The id has to be set before the supplying streams are pointed at this tower further down.
    fresh->SetID();
    fresh->UpdateUnitCount();
    fresh->ClashSwords();
    fresh->StartGeneratingUnits();
  }
  PlaySound("tower capture");
  created->tag = friendly ? "Friendly tower" : "Enemy tower";
  (friendly ? FriendlyTowersObj : EnemyTowersObj).emplace_back(created);
  (friendly ? FriendTowersTwr : EnemyTowersTwr).emplace_back(fresh);
  self.SetActive(false);
  // Done before the old tower is destroyed, because its id is needed to find the pairs.
  if (old && fresh) ReplaceAllSupplyingTowers(*old, *fresh);
  world().Destroy(&self);
  return 0;
}

bool GameplayManager::IsTowerInBattle(const GameObject& tower) const {
  for (const auto* list : {&FriendlyTowersObj, &EnemyTowersObj, &NeutralTowersObj})
    if (std::any_of(list->begin(), list->end(), [&](const Ref<GameObject>& o) { return o == &tower; })) return true;
  return false;
}

// A tower leaves its registry at once but stands for 0.2 s more: a second blow in that time (a
// boulder and an enemy unit, two enemy units) finds it gone from the battle and ruins nothing twice.
void GameplayManager::DestroyTower(GameObject& tower) {
  if (IsTowerInBattle(tower)) StartRoutine(DestroyTowerCRTN(&tower));
}

Routine GameplayManager::DestroyTowerCRTN(Ref<GameObject> tower) {
  Tower* t = tower ? tower->GetComponent<Tower>() : nullptr;
  if (!t) co_return;
  RemoveAllSupplyingTowers(t->id);
  t->Unselect();
  HideArrow();
  // The registry is chosen by the tower's side flags, not its tag. Erasing happens before the wait
  // below, which is what makes IsTowerInBattle refuse a second blow.
  if (t->isFriendly) {
    EraseRef(FriendlyTowersObj, tower.get());
  } else if (t->isEnemy) {
    EraseRef(EnemyTowersObj, tower.get());
  } else {
    EraseRef(NeutralTowersObj, tower.get());
  }
  GameObject* level = (LevelContainer && LevelContainer->childCount() > 0) ? LevelContainer->GetChild(0) : nullptr;
  // Rubble is placed under the level object when there is one, the same object that ClearLevel
  // destroys.
  world().Instantiate(TowerRubble, level, tower->transform.position());
  PlaySound("troll boulder hit");
  co_await WaitForSeconds(0.2f);
  // The tower may have gone during the wait, for instance when the level was cleared, so the
  // reference is tested again.
  if (tower) world().Destroy(tower.get());
  co_await WaitForEndOfFrame();
  Tower::_towerDestroyed.Invoke();
}

// Searches friendly and enemy towers only; an id that belongs to neither, such as a destroyed
// tower's, does nothing.
void GameplayManager::TryRestartDeploy(int towerID) {
  for (auto* list : {&FriendTowersTwr, &EnemyTowersTwr}) {
    for (auto& tower : *list) {
      if (tower && tower->id == towerID) {
        tower->RestartUnitDeploy();
        return;
      }
    }
  }
}
