/*
 * Keeps the battle's status display current and decides when the battle is won or lost. Once
 * SetUnitBar has chosen the normal or the boss layout, a loop tries every 0.3 seconds to start an
 * update, which counts what is left, writes the bar and captions, and calls GameOver when a side
 * is finished. The updating flag keeps updates from overlapping, and bossLevel selects which kind
 * runs. SetUnitBar must come before SetLevelCounter, which picks its label by bossLevel.
 */
#include "gameplay/GameplayUIController.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/BattleWindows.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kReset = StaticReset::Add([] { GameplayUIController::Instance = nullptr; });

// The garrisons of one side's towers together.
int UnitsIn(const std::vector<Ref<Tower>>& towers) {
  int units = 0;
  for (const auto& t : towers)
    if (t) units += t->unitCount;
  return units;
}
}

void GameplayUIController::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
}

void GameplayUIController::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

void GameplayUIController::Start() { StartRoutine(RefreshLoop()); }

float GameplayUIController::FriendlyShare(int friendTotal, int enemyTotal) {
  const int all = friendTotal + enemyTotal;
  // With no units at all the bar stands at the middle, which also avoids dividing by zero. 30
  // friends against 10 enemies give 0.75.
  return all == 0 ? 0.5f : static_cast<float>(friendTotal) / static_cast<float>(all);
}

void GameplayUIController::SetUnitBar() {
  GameplayManager* gm = GameplayManager::Instance;
  if (!gm || !gm->levelInst) return;
  // Releases RefreshLoop from its first wait; until then both update methods return at once.
  levelLoaded = true;
  if (gm->levelInst->CompareTag("Standard level")) {
    if (UnitBar) UnitBar->SetActive(true);
    if (BossHealth) BossHealth->SetActive(false);
    bossLevel = false;
  } else if (gm->levelInst->CompareTag("Boss level")) {
    if (UnitBar) UnitBar->SetActive(false);
    if (BossHealth) BossHealth->SetActive(true);
    bossLevel = true;
    bosses.clear();
    for (const auto& obj : gm->Bosses)
      if (Boss* boss = obj ? obj->GetComponent<Boss>() : nullptr) bosses.emplace_back(boss);
    // Full health is measured once, after the bosses are collected, and later updates divide by it
    // to fill the bar.
    startHealth = BossHealthTotal();
  }
}

int GameplayUIController::BossHealthTotal() const {
  int total = 0;
  for (const auto& boss : bosses)
    if (boss) total += boss->Health;
  return total;
}

void GameplayUIController::SetLevelCounter(const std::string& text) {
  Ref<Text> label = bossLevel ? BossLevelCounter : LevelCounter;
  if (label) label->text = text;
}

void GameplayUIController::UpdateUnitBar() {
  if (updating || !levelLoaded) return;
  // Raised before the routine starts and lowered at its end, so a call in between is dropped and
  // not queued.
  updating = true;
  StartRoutine(UpdateUnitBarCRTN());
}

void GameplayUIController::UpdateBossHealth() {
  if (updating || !levelLoaded) return;
  updating = true;
  StartRoutine(UpdateBossHealthCRTN());
}

void GameplayUIController::Pause() {
  if (GameplayManager::Instance) GameplayManager::Instance->Pause(true);
}

void GameplayUIController::OpenSettings() {
  if (BattleWindows::Current) BattleWindows::Current->OpenSettings();
}

void GameplayUIController::PauseButtonClicked() {
  if (BattleWindows::Current) BattleWindows::Current->PauseButtonClicked();
}

Routine GameplayUIController::RefreshLoop() {
  levelLoaded = false;
  co_await WaitUntil([this] { return levelLoaded; });
  for (;;) {
    if (levelLoaded && !GameplayManager::gameOver) {
      if (bossLevel) {
        UpdateBossHealth();
      } else {
        UpdateUnitBar();
      }
    }
    co_await WaitForSeconds(0.3f);
  }
}

Routine GameplayUIController::GetFriendlyUnitsInTowersCRTN() {
  countingFriendsInTower = true;
  friendsInTowers = GameplayManager::Instance ? UnitsIn(GameplayManager::Instance->FriendTowersTwr) : 0;
  countingFriendsInTower = false;
  co_await NextFrame();
}

Routine GameplayUIController::GetEnemyUnitsInTowersCRTN() {
  countingEnemiesInTower = true;
  enemiesInTowers = GameplayManager::Instance ? UnitsIn(GameplayManager::Instance->EnemyTowersTwr) : 0;
  countingEnemiesInTower = false;
  co_await NextFrame();
}

Routine GameplayUIController::GetUnitsInFieldCRTN() {
  friendsInField = 0;
  enemiesInField = 0;
  countingUnitsInField = true;
  GameplayManager* gm = GameplayManager::Instance;
  if (gm && gm->UnitContainer) {
    for (GameObject* child : gm->UnitContainer->children()) {
      const Unit* u = child->GetComponent<Unit>();
      // A boss adds its health instead of 1. It is handled before the Unit test because it need
      // not carry that component.
      if (child->CompareTag("Boss")) {
        if (const Boss* boss = child->GetComponent<Boss>()) enemiesInField += boss->Health;
        continue;
      }
      if (!u || u->dead) continue;
      // Any living unit without the friendly tag counts as an enemy.
      if (child->CompareTag("Friendly unit")) {
        ++friendsInField;
      } else {
        ++enemiesInField;
      }
    }
  }
  countingUnitsInField = false;
  co_await NextFrame();
}

Routine GameplayUIController::UpdateUnitBarCRTN() {
  // While a level is being cleared or has ended, the update holds here with updating still true,
  // so no other can start.
  co_await WaitUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; });
  StartRoutine(GetFriendlyUnitsInTowersCRTN());
  StartRoutine(GetEnemyUnitsInTowersCRTN());
  StartRoutine(GetUnitsInFieldCRTN());
  co_await WaitForEndOfFrame();
  // The totals mix all three counts, so none may be read while a counter is still at work.
  co_await WaitWhile([this] { return countingFriendsInTower || countingEnemiesInTower || countingUnitsInField; });
  friends = friendsInTowers + friendsInField;
  enemies = enemiesInTowers + enemiesInField;
  if (UnitBarFill) UnitBarFill->fillAmount = FriendlyShare(friends, enemies);
  if (friendCounter) friendCounter->text = std::to_string(friends);
  if (enemyCounter) enemyCounter->text = std::to_string(enemies);
  GameplayManager* gm = GameplayManager::Instance;
  // During a reset the registries may be empty, which would look like a defeat, so no outcome is
  // decided and the next update is held back a little.
  if (gm && gm->resetting) {
    co_await WaitForSeconds(0.2f);
  } else if (gm) {
    // Both tests are needed: marching units can still take a tower, and an empty tower still
    // belongs to its side. Neutral towers keep neither side alive. If both sides are gone at once,
    // the loss is found first.
    if (friends == 0 && gm->FriendlyTowersObj.empty()) {
      gm->GameOver(false);
    } else if (enemies == 0 && gm->EnemyTowersObj.empty()) {
      gm->GameOver(true);
    }
  }
  updating = false;
}

Routine GameplayUIController::UpdateBossHealthCRTN() {
  co_await WaitUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; });
  const int current = BossHealthTotal();
  // The cast prevents integer division: 150 of 200 health fills 0.75 of the bar. A starting total
  // of 0 shows an empty bar.
  if (BossHealthFill) BossHealthFill->fillAmount = startHealth > 0 ? static_cast<float>(current) / startHealth : 0.0f;
  if (BossHealthCounter) BossHealthCounter->text = std::to_string(current);
  StartRoutine(GetFriendlyUnitsInTowersCRTN());
  StartRoutine(GetUnitsInFieldCRTN());
  co_await WaitWhile([this] { return countingFriendsInTower || countingUnitsInField; });
  GameplayManager* gm = GameplayManager::Instance;
  // As in the normal update, a reset in progress decides nothing.
  if (gm && gm->resetting) {
    co_await WaitForSeconds(0.2f);
  } else if (gm) {
    // The bosses' fall is checked first: the player's last soldier may take the troll's last point
    // and die striking it, and that battle is won, not lost.
    if (current == 0) {
      gm->GameOver(true);
    } else if (friendsInField == 0 && gm->FriendlyTowersObj.empty()) {
      gm->GameOver(false);
    }
  }
  updating = false;
}
