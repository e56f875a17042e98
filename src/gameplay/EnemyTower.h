#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Random.h"

class GameplayManager;
class Tower;

// The computer opponent of one enemy tower: sleeps for random spells, then upgrades or sends half its
// garrison to a random neutral or player tower.
class EnemyTower : public Component {
 public:
  Ref<::Tower> tower;
  bool canAttack = true;
  std::unique_ptr<Random> r;

  void Start() override;

 protected:
  // The towers this loop attacks besides the neutral ones: the player's.
  virtual const std::vector<Ref<GameObject>>& Opponents(const GameplayManager& gm) const;
  // The generator's seed: the clock's tick count, so towers made on the same frame decide in step.
  virtual int Seed() const;

 private:
  Routine DecisionLoop();
  Routine PauseOf(int k);
  int Roll();
  GameObject* Pick(const std::vector<Ref<GameObject>>& list);
  void DeployTo(const std::vector<Ref<GameObject>>& list);
  bool Paused() const;
};
