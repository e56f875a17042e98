#include "gameplay/AutoPlayerTower.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/boss/Boss.h"
#include "platform/core/GameObject.h"
#include "platform/time/Random.h"

// On a boss level the bosses are what the battle is won on, so the computer goes for them as well.
const std::vector<Ref<GameObject>>& AutoPlayerTower::Opponents(const GameplayManager& gm) const {
  opponents_ = gm.EnemyTowersObj;
  for (const auto& obj : gm.Bosses)
    if (const Boss* boss = obj ? obj->GetComponent<Boss>() : nullptr; boss && !boss->Dead) opponents_.push_back(obj);
  return opponents_;
}

int AutoPlayerTower::Seed() const { return Random::ClockSeed() ^ 0x5bd1e995; }
