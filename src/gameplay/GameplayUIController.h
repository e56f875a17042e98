#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Boss;
class Image;
class Text;

// The battle HUD: the unit balance bar, the level caption, pause and settings. Its recount every 0.3 s
// is also the end check of the battle.
class GameplayUIController : public Component {
 public:
  static inline GameplayUIController* Instance = nullptr;

  Ref<GameObject> UnitBar;
  Ref<Image> UnitBarFill;
  Ref<Text> friendCounter;
  Ref<Text> enemyCounter;
  Ref<Text> LevelCounter;
  Ref<GameObject> BossHealth;
  Ref<Image> BossHealthFill;
  Ref<Text> BossHealthCounter;
  Ref<Text> BossLevelCounter;

  bool levelLoaded = false;
  int friendsInTowers = 0;
  int enemiesInTowers = 0;
  int friendsInField = 0;
  int enemiesInField = 0;
  bool countingFriendsInTower = false;
  bool countingEnemiesInTower = false;
  bool countingUnitsInField = false;
  bool updating = false;
  int friends = 0;
  int enemies = 0;
  std::vector<Ref<Boss>> bosses;
  bool bossLevel = false;
  int startHealth = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetUnitBar();
  void SetLevelCounter(const std::string& text);
  void UpdateUnitBar();
  void UpdateBossHealth();
  void Pause();
  void OpenSettings();
  // The pause control: pauses a running battle and opens the settings, whose closing resumes it.
  void PauseButtonClicked();

  // The share of friendly units the bar shows; an empty field (no unit on either side) shows an even bar.
  static float FriendlyShare(int friends, int enemies);

 private:
  Routine RefreshLoop();
  Routine UpdateUnitBarCRTN();
  Routine UpdateBossHealthCRTN();
  int BossHealthTotal() const;
  Routine GetFriendlyUnitsInTowersCRTN();
  Routine GetEnemyUnitsInTowersCRTN();
  Routine GetUnitsInFieldCRTN();
};
