// A tower's two deployments: half the garrison, or a stream of all of it.
#include "services/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "navigation/Grid.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

// Takes one soldier from the garrison and sets it walking. It doesn't check the count, so callers
// must make sure that unitCount is above zero.
void Tower::SendUnit(Vec3 endPoint) {
  --unitCount;
  UpdateUnitCount();
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) return;
  GameObject* created = world().Instantiate(unit, gm->UnitContainer.get(), transform().position() + unitDeployOffset);
  if (!created) return;
  Unit* u = created->GetComponent<Unit>();
  if (!u) return;
  // Lets the tower's trigger recognise and ignore its own soldier, and lets the soldier's watchdog
  // name the tower it came from.
  u->homeTower = id;
  std::vector<Vec3> path;
  // The path starts where the soldier stands, offset included. Without a grid it stays empty, and
  // the soldier is later removed by its watchdog.
  if (gm->grid) path = gm->grid->GetPathForUnit(created->transform.position(), endPoint);
  u->StartFollowPath(std::move(path));
}

void Tower::DeployUnits(GameObject& targetObject) {
  Unselect();
  deployingUnitsCRTN = StartRoutine(DeployUnitsCoroutine(&targetObject));
}

Routine Tower::DeployUnitsCoroutine(Ref<GameObject> targetObject) {
  target = targetObject;
  // While a stream is running, a second request starts no other one.
  if (deployingUnits) {
    co_await NextFrame();
    co_return;
  }
  _deployHalfUnits.Invoke();
  deployingUnits = true;
  const Vec3 endPoint = targetObject ? targetObject->transform.position() : transform().position();
  // Fixed at the start, so soldiers produced meanwhile don't enlarge the half: 7 sends 3, and 1
  // sends none.
  const int n = unitCount / 2;
  for (int i = 0; i < n; ++i) {
    if (Paused()) co_await WaitWhile([this] { return Paused(); });
    // Checked after the pause wait and before each soldier, since attackers may have emptied the
    // garrison between two sends. Selecting the tower again also ends the stream.
    if (isSelected || unitCount <= 0) break;
    SendUnit(endPoint);
    co_await WaitForSeconds(deployRate);
  }
  deployingUnits = false;
}

void Tower::DeployAllUnits(GameObject& targetObject) {
  Unselect();
  if (AudioManager::Instance) AudioManager::Instance->Play("deploy");
  if (deployingUnitsCRTN) {
    StopRoutine(deployingUnitsCRTN);
    // A stopped routine never reaches its own reset of this flag, and the new one would quit at
    // once if it were still set.
    deployingUnits = false;
    deployingUnitsCRTN = StartRoutine(DeployAllUnitsCRTN(&targetObject));
    Log::Info("RESTARTED DEPLOY CRTN: " + std::to_string(deployingUnitsCRTN.id));
  } else {
    deployingUnitsCRTN = StartRoutine(DeployAllUnitsCRTN(&targetObject));
  }
}

Routine Tower::DeployAllUnitsCRTN(Ref<GameObject> targetObject) {
  target = targetObject;
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm) co_return;
  // The earlier pair goes first, so the stream depends only on the target chosen now. A target
  // that is neither tower nor boss gets no pair, and the loop below then sends nobody.
  gm->RemoveTowerPair(id);
  if (targetObject) {
    if (Tower* t = targetObject->GetComponent<Tower>()) {
      gm->AddTowerPair(id, t->id);
    } else if (Boss* boss = targetObject->GetComponent<Boss>()) {
      gm->AddTowerPair(id, boss->id);
    }
  }
  if (deployingUnits) {
    co_await NextFrame();
    co_return;
  }
  // The end point is taken once, so every soldier of the stream heads for the same spot. With no
  // target it is the tower's own position.
  const Vec3 endPoint = targetObject ? targetObject->transform.position() : transform().position();
  deployingUnits = true;
  _deployAllUnits.Invoke();
  // The pair, not the target object, keeps the stream going: a captured target's pair moves to the
  // tower that replaces it, and a destroyed target's pair is removed, even after the ruin has
  // replaced the tower object.
  while (unitCount > 0 && GameplayManager::Instance && GameplayManager::Instance->TowerConnectionExists(id)) {
    if (Paused()) co_await WaitWhile([this] { return Paused(); });
    if (isSelected) break;
    // The count is read again each round, so soldiers produced during the stream go too: with
    // deployRate 0.4 and genRate 1.2, about one joins for every three sent.
    SendUnit(endPoint);
    co_await WaitForSeconds(deployRate);
  }
  if (GameplayManager::Instance) GameplayManager::Instance->RemoveTowerPair(id);
  // Raised however the loop ended, also after a selection or a lost pair, so it doesn't mean that
  // the garrison is empty.
  _allUnitsDeployed.Invoke();
  deployingUnits = false;
  co_await NextFrame();
}

// Does the clean-up that the stopped routine can no longer do: pair, flag and target.
// _allUnitsDeployed isn't raised on this path.
void Tower::StopDeployingUnits() {
  if (!deployingUnitsCRTN) return;
  if (GameplayManager::Instance) GameplayManager::Instance->RemoveTowerPair(id);
  StopRoutine(deployingUnitsCRTN);
  deployingUnits = false;
  target = nullptr;
}

// Only ends the current stream; the next one starts with a call to DeployUnits or DeployAllUnits.
void Tower::RestartUnitDeploy() { StopDeployingUnits(); }
