#pragma once
#include "gameplay/EnemyTower.h"

// The computer playing the player's side (the runner's AI-versus-AI mode, for balancing levels): the
// enemy's decision loop on a friendly tower, attacking the enemy's towers instead of the player's.
class AutoPlayerTower : public EnemyTower {
 protected:
  const std::vector<Ref<GameObject>>& Opponents(const GameplayManager& gm) const override;
  // Apart from the enemy's seed of the same frame, so the two sides do not mirror each other.
  int Seed() const override;

 private:
  mutable std::vector<Ref<GameObject>> opponents_;
};
