#include "gameplay/AutoPlayerTower.h"

#include "gameplay/GameplayManager.h"
#include "platform/time/Random.h"

const std::vector<Ref<GameObject>>& AutoPlayerTower::Opponents(const GameplayManager& gm) const { return gm.EnemyTowersObj; }

int AutoPlayerTower::Seed() const { return Random::ClockSeed() ^ 0x5bd1e995; }
