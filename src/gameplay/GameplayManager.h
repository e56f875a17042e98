#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "gameplay/UpgradeCosts.h"
#include "navigation/Grid.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"

class Animator;
class Tower;

// The battle manager: puts a level in place, keeps the towers by side and the tower pairs,
// draws the drag arrow, owns the battle's pause flag and ends the battle.
class GameplayManager : public Component {
 public:
  using LevelAction = Event;

  // --- statics -----------------------------------------------------------------------------------
  static inline GameplayManager* Instance = nullptr;
  // For code that only runs inside a battle; see RequireInstance.
  static GameplayManager& Get() { return RequireInstance(Instance, "GameplayManager"); }
  static inline bool gameOver = false;
  static inline float levelScale = 1.0f;
  static inline LevelAction _levelEnd;
  static inline LevelAction _pause;
  static inline LevelAction _unpause;
  static inline LevelAction _loadLevel;
  static inline LevelAction _resetLevel;

  // --- scene references and settings ----------------------------------------------------------
  Ref<GameObject> UnitContainer;
  Ref<GameObject> LevelContainer;
  std::vector<std::string> levelsPhone;  // level templates by 0-based level number
  std::vector<std::string> levelsTablet;
  std::vector<std::string> tutorialLevelsPhone;  // tutorial templates by tutorial number
  std::vector<std::string> tutorialLevelsTablet;
  std::vector<Ref<GameObject>> levelDecorations;
  UpgradeCosts costs;
  std::string FriendTwr;
  std::string EnemyTwr;
  std::string TowerRubble;
  std::string FriendUnit;
  std::string EnemyUnit;
  Ref<GameObject> TowerArrow;
  Ref<GameObject> TowerArrowShaft;
  float towerDistToScale1 = 1.0f;
  Ref<GameObject> CountdownObj;

  // --- run-time state --------------------------------------------------------------------------
  bool LevelReady = false;
  Ref<GameObject> levelInst;
  int levelNo = 0;
  bool tutorialLevel = false;
  int BarracsLevel = 0;
  int ArcherLevel = 0;
  std::vector<Ref<GameObject>> FriendlyTowersObj;
  std::vector<Ref<GameObject>> EnemyTowersObj;
  std::vector<Ref<GameObject>> NeutralTowersObj;
  std::vector<Ref<Tower>> FriendTowersTwr;
  std::vector<Ref<Tower>> EnemyTowersTwr;
  std::vector<Ref<GameObject>> WallsObj;
  std::vector<Ref<GameObject>> Bosses;
  std::unique_ptr<Grid> grid;
  Ref<GameObject> SelectedTower;
  std::map<int, int> TowersAndTargets;
  bool paused = false;
  bool resetting = false;
  Vec3 towerArrowStartPos{};
  bool arrowActive = false;
  float arrowShaftScaleX = 1.0f;
  float arrowShaftScaleY = 1.0f;
  std::optional<bool> lastResult;  // the outcome of the last GameOver (won or lost); none while a level runs

  GameplayManager();
  ~GameplayManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- levels ----------------------------------------------------------------------------------
  void LoadLevel(int level);
  void LoadTutorial(int tutNo);
  void LoadNextLevel();
  void ResetLevel();
  void ClearLevel();
  void GoToMenu();
  void Pause(bool invoke);
  void Unpause(bool invoke);
  void GameOver(bool win);
  void SetLevelContainerScale();

  // --- player gestures -------------------------------------------------------------------------
  // The drag the arrow shows, for what is drawn along with it: the tower it sends from and the tower
  // (or the boss) under the pointer, none while the pointer is over neither. Both none without an arrow.
  struct Drag {
    Tower* source = nullptr;
    GameObject* target = nullptr;
  };
  Drag CurrentDrag() const;
  void ShowArrow(Tower& source);
  void HideArrow();
  void DeployUnits(GameObject& target);
  void UnselectTower();
  void CloseAllUpgradeWheels(GameObject* self);
  void ShakeLevel();

  // --- tower pairs, capture and destruction ----------------------------------------------------
  void AddTowerPair(int sourceID, int targetID);
  void RemoveTowerPair(int sourceID);
  bool TowerConnectionExists(int sourceId) const;
  std::vector<int> RemoveAllSupplyingTowers(int targetId);
  void ReplaceAllSupplyingTowers(const Tower& oldTower, const Tower& newTower);
  int ReplaceTowerWithFriend(GameObject& self);
  int ReplaceTowerWithEnemy(GameObject& self);
  void DestroyTower(GameObject& tower);
  // Whether the tower is still one of the battle's towers (not yet captured or destroyed).
  bool IsTowerInBattle(const GameObject& tower) const;
  void TryRestartDeploy(int towerID);

 private:
  Routine LoadLevelCoroutine(int level);
  Routine LoadTutorialCRTN(int tutNo);
  Routine SetUpLevelCRTN();
  Routine SetUpAndCountDown(std::string caption);
  Routine ResetLevelCRTN();
  Routine OpenGameCompletePannel(bool win);
  Routine DestroyTowerCRTN(Ref<GameObject> tower);
  void ActivateDecoration(int index);
  const std::vector<std::string>& LevelList() const;
  const std::vector<std::string>& TutorialList() const;
  // Builds entry `index` of `list` first under the level container; false, with the reason logged, when
  // there is no such entry or it cannot be built. `kind` and `plural` name the entries in the message.
  bool PlaceLevel(const std::vector<std::string>& list, int index, const char* kind, const char* plural);
  void UpdateArrow();
  Ref<Tower> arrowSource_;
  int ReplaceTower(GameObject& self, bool friendly);
  GridLayout GridLayoutOfLevel() const;
  void PrecomputeTowerPaths();
};
