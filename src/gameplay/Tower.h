#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

class Animator;
class Archer;
class ParticleEffect;
class Text;
class UnitCounter;

// A capturable building: belongs to the side its tag names, produces units up to its capacity,
// sends half or all of its garrison, and is captured when its garrison drops below zero.
class Tower : public Component {
 public:
  // --- statics -----------------------------------------------------------------------------------
  static inline int towerId = 0;
  static inline Event _wheelOpened;
  static inline Event _wheelClosed;
  static inline Event _pointerDown;
  static inline Event _pointerUp;
  static inline Event _towerConverted;
  static inline Event _towerUpgraded;
  static inline Event _towerSelected;
  static inline Event _towerDestroyed;
  static inline Event _unitUpdate;
  static inline Event _deployAllUnits;
  static inline Event _deployHalfUnits;
  static inline Event _unitEntederTower;
  static inline Event _allUnitsDeployed;

  // --- set with the object -----------------------------------------------------------------------
  bool isInteractable = true;
  bool isUpgradeable = true;
  bool isDragable = true;
  bool isSelectable = true;
  bool isHoldable = true;
  bool isTutorialTower = false;
  Ref<GameObject> SelectionCircle;
  Ref<::Archer> Archer;
  Ref<Animator> anim;
  Ref<Animator> clashAnim;
  Ref<UnitCounter> unitCounter;
  Ref<ParticleEffect> HitParticles;
  Ref<GameObject> UpgradeWheel;
  Ref<ParticleEffect> UpgradeParticles;
  Ref<Text> towerCost;
  Ref<Text> archerCost;
  Ref<Text> mageCost;
  Ref<GameObject> TowerUpgradeButton;
  Ref<GameObject> ArcherUpgradeButton;
  Ref<GameObject> tower1;
  Ref<GameObject> tower2;
  Ref<GameObject> shield1;
  Ref<GameObject> shield2;
  Ref<GameObject> archer1;
  Ref<GameObject> archer2;
  bool isFriendly = false;
  bool isEnemy = false;
  float deployRate = 0.4f;
  Vec3 unitDeployOffset{0.0f, -0.4f, 0.0f};

  // --- run-time ----------------------------------------------------------------------------------
  int id = 0;
  int unitCount = 0;
  int towerLevel = 0;
  int shieldLevel = 0;
  int archerLevel = 0;
  float genRate = 1.2f;
  std::string unit;  // the unit template this tower sends
  bool upgradeWheelOpen = false;
  bool isSelected = false;
  bool deployingUnits = false;
  Ref<GameObject> target;
  RoutineHandle GenUnitsCRTN;
  RoutineHandle deployingUnitsCRTN;
  Ref<GameObject> Upgrades;
  int setting = 0;  // result of the last replacement request

  GameObject* Base() const { return gameObject().GetChild(1); }

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void SetID();
  void SetComponentSO();
  void StartGeneratingUnits();
  void StopGeneratingUnits();
  void UpdateUnitCount();
  void DeployUnits(GameObject& target);
  void DeployAllUnits(GameObject& target);
  void StopDeployingUnits();
  void RestartUnitDeploy();
  void Unselect();
  void TurnOnSelection();
  void TurnOffSelection();
  void TurnToFriend();
  void TurnToEnemy();
  void ClashSwords();
  void DestroyTower();

  // In-battle upgrades.
  void OpenUpgradeWheel();
  void CloseUpgradeWheel();
  void SetUpgradeCosts();
  void UpgradeTower(bool tut);
  void UpgradeArcher(bool tut);

  int Capacity() const;

 private:
  Routine GenerateUnitsCoroutine();
  Routine SetCapFillCRTN();
  Routine DeployUnitsCoroutine(Ref<GameObject> target);
  Routine DeployAllUnitsCRTN(Ref<GameObject> target);
  Routine ShowUpgradeCRTN(Ref<GameObject> show, Ref<GameObject> hide);
  Routine OpenUpgradeWheelCoroutine();
  Routine CloseUpgradeWheelCoroutine();
  void SendUnit(Vec3 endPoint);
  void RefuseUpgrade(GameObject* button);
  // One step up an upgrade line (tower or archer): from `level` 0 or 1, below the castle's `cap`, for
  // the price of that step, paid from the garrison. False, with the refusal shown on `button`, otherwise.
  bool BuyNextLevel(int& level, int cap, int firstPrice, int secondPrice, GameObject* button);
  // The battle's pause flag. A routine waits on it only while it is set: a wait always takes at least
  // a frame, which would stretch every production cycle and deploy interval past its rate.
  bool Paused() const;

  Event::Token pauseToken_ = 0;
  Event::Token unpauseToken_ = 0;
  bool subscribed_ = false;
};
