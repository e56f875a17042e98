/*
 * Each DeployGremlins call starts a routine of its own, which creates units at the spawner's
 * position and sends each along a grid path to the target.
 */
#include "gameplay/boss/GremlinSpawner.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Unit.h"
#include "platform/core/World.h"
#include "platform/core/GameObject.h"

void GremlinSpawner::DeployGremlins(GameObject* target, int count) { StartRoutine(DeployGremlinsCRTN(target, count)); }

Routine GremlinSpawner::DeployGremlinsCRTN(Ref<GameObject> target, int count) {
  for (int i = 0; i < count; ++i) {
    GameplayManager* gm = GameplayManager::Instance;
    // Checked again for each gremlin, since the tower or the manager can go during the waits; the
    // rest are then not released.
    if (!target || !gm) co_return;
    GameObject* created = world().Instantiate(gremlin, gm->UnitContainer.get(), transform().position());
    if (Unit* unit = created ? created->GetComponent<Unit>() : nullptr) {
      std::vector<Vec3> path;
      if (gm->grid) path = gm->grid->GetPathForUnit(created->transform.position(), target->transform.position());
      unit->StartFollowPath(std::move(path));
      unit->homeTower = -1;
    }
    // Game seconds, not the battle's pause flag: a summons in progress finishes even while paused.
    co_await WaitForSeconds(0.5f);
  }
}
