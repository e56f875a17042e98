/*
 * Plays one tower by chance, in an endless loop of three decisions with random sleeps between
 * them. The first may upgrade the tower or send units, the other two only send units. Opponents
 * and Seed are virtual, so a subclass can turn the same loop against other towers with its own
 * random sequence.
 */
#include "gameplay/EnemyTower.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"

bool EnemyTower::Paused() const { return GameplayManager::Instance && GameplayManager::Instance->paused; }

const std::vector<Ref<GameObject>>& EnemyTower::Opponents(const GameplayManager& gm) const { return gm.FriendlyTowersObj; }

int EnemyTower::Seed() const { return Random::ClockSeed(); }

void EnemyTower::Start() {
  r = std::make_unique<Random>(Seed());
  StartRoutine(DecisionLoop());
}

int EnemyTower::Roll() { return r->Next(0, 10); }

Routine EnemyTower::PauseOf(int k) {
  const int tenths = r->Next(10, k);
  co_await WaitForSeconds(static_cast<float>(tenths) / 10.0f);
}

GameObject* EnemyTower::Pick(const std::vector<Ref<GameObject>>& list) {
  const auto& chosen = list[static_cast<std::size_t>(r->Next(0, static_cast<int>(list.size())))];
  return chosen.get();
}

void EnemyTower::DeployTo(const std::vector<Ref<GameObject>>& list) {
  // The empty check must come before Pick, which indexes the list without one.
  if (list.empty() || !tower) return;
  if (GameObject* t = Pick(list)) tower->DeployUnits(*t);
}

Routine EnemyTower::DecisionLoop() {
  auto paused = [this] { return Paused(); };
  for (;;) {
    GameplayManager* gm = GameplayManager::Instance;
    if (!canAttack || !gm || !tower) {
      co_await WaitForSeconds(3.0f);
      continue;
    }
    co_await WaitWhile(paused);
    co_await PauseOf(50);
    // Checked again because a pause may have begun during the sleep.
    co_await WaitWhile(paused);
    // The battle may have ended meanwhile.
    gm = GameplayManager::Instance;
    if (!gm || !tower) continue;

    // First decision: upgrade, or send to a neutral or player tower.
    const auto& neutral = gm->NeutralTowersObj;
    const auto& players = Opponents(*gm);
    // Roll gives 0 to 9, so this branch is taken 4 times in 10. In it, only an upgrade from level
    // 1 holds the units back; otherwise they go to a neutral tower while there is one.
    if (Roll() >= 6) {
      bool sendNothing = false;
      if (Roll() >= 6) {
        if (tower->towerLevel == 0 && tower->unitCount >= gm->costs.tw1Cost) tower->UpgradeTower(false);
        if (tower->towerLevel == 1 && tower->unitCount >= gm->costs.tw2Cost) {
          tower->UpgradeTower(false);
          sendNothing = true;
        }
      } else {
        if (tower->archerLevel == 0 && tower->unitCount >= gm->costs.arc1Cost) tower->UpgradeArcher(false);
        if (tower->archerLevel == 1 && tower->unitCount >= gm->costs.arc2Cost) {
          tower->UpgradeArcher(false);
          sendNothing = true;
        }
      }
      if (!sendNothing) DeployTo(!neutral.empty() ? neutral : players);
    } else {
      DeployTo(players);
    }

    // Second and third decisions: a player tower, less likely the second time, or a neutral one.
    bool gone = false;
    // Odds of 7 mean rolls 0 to 6, a 70 percent chance of attacking the opponents, then 50 percent
    // with 5. With no neutral tower left, the opponents are the choice whatever the roll.
    for (const int playerOdds : {7, 5}) {
      co_await WaitWhile(paused);
      co_await PauseOf(70);
      co_await WaitWhile(paused);
      GameplayManager* battle = GameplayManager::Instance;
      gone = !battle || !tower;
      if (gone) break;
      const auto& n = battle->NeutralTowersObj;
      const bool toPlayers = Roll() < playerOdds || n.empty();
      DeployTo(toPlayers ? Opponents(*battle) : n);
    }
    if (gone) continue;
    co_await WaitForSeconds(3.0f);
  }
}
