#pragma once
#include "menu_ui/BuildingType.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class ArcherTower;
class Barracs;
class Button;
class CristalMine;
class GoldMine;
class CutoutHole;
class HeroTower;
class MageTower;
class RectTransform;
class ScrollView;

// The main menu's controller: the three views side by side (shop, castle, level map) in one panel
// container that slides, along its animation curve, to bring the chosen view on screen; the level map's
// refresh and scroll position; and the start of the menu tutorial.
class MenuUIController : public Component {
 public:
  enum Panel { kShop = 0, kCastle = 1, kMap = 2 };

  static inline MenuUIController* Instance = nullptr;
  static inline Event OnMovementFinished;

  // --- set with the scene ------------------------------------------------------------------------
  Ref<Button> ShopBtn, CastleBtn, MapBtn;
  Ref<GameObject> PanelsContainer;  // its anchored position is what slides
  Vec3 castlePosition{}, shopPosition{}, mapPosition{};
  float transitionTime = 0.4f;
  AnimationCurve movement = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The map: a vertical scroll view whose content (its first child) holds the tiles from the top
  // down, each tile holding level buttons; a tile row is mapTilesRowSize high.
  Ref<ScrollView> MapContainerScroll;
  Ref<GameObject> MapTilesContainer;
  float mapTilesRowSize = 600.0f;
  // The castle pictures: a base and a silhouette for a building not yet built, then one per level.
  Ref<GameObject> GoldMineBase, GoldMineSilhouette, GoldMineBuildingLvl1;
  Ref<GameObject> CrystalMineBase, CrystalMineSilhouette, CrystalMineBuildingLvl1;
  Ref<GameObject> MageTowerBuildingBase, MageTowerBuildingSilhouette, MageTowerBuildingLvl1;
  Ref<GameObject> HeroTowerBuildingBase, HeroTowerBuildingSilhouette, HeroTowerBuildingLvl1;
  Ref<GameObject> BarracsBuildingBase, BarracsBuildingSilhouette, BarracsBuildingLvl1, BarracsBuildingLvl2;
  Ref<GameObject> ArcherTowerBuildingBase, ArcherTowerBuildingSilhouette, ArcherTowerBuildingLvl1,
      ArcherTowerBuildingLvl2;
  Ref<::GoldMine> goldMine;
  Ref<::CristalMine> crystalMine;
  Ref<::Barracs> barracs;
  Ref<::ArcherTower> archerTower;
  Ref<::MageTower> mageTower;
  Ref<::HeroTower> heroTower;
  // The menu tutorial: its overlay and its prompts (the sequence shows Step2 to Step6).
  Ref<GameObject> MenuTutorial;
  Ref<GameObject> Step1, Step2, Step3, Step4, Step5, Step6;
  Ref<CutoutHole> levelHole;  // Step6's hole: put over the current level's button when it shows

  // --- run time ----------------------------------------------------------------------------------
  int openPanel = kCastle;
  bool transitioning = false;
  bool menuTutStarted = false;
  int currentStep = 0;            // a MenuTutSteps value
  bool upgraded = false;          // the barracks upgrade was bought during the tutorial
  bool upgradePanelOpen = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ClickedShop();
  void ClickedCastle();
  void ClickedMap();
  // Refreshes every level button on the map.
  void UpdateMap();
  // Scrolls the map so that the current level's tile is in view.
  void SetMapPosition();
  // The map button of the level the player is to play next (regular or boss), or null.
  RectTransform* CurrentLevelButton() const;
  // The map content's anchored y for a = 0: with the current level's button on tile t of T tiles,
  // SetMapPosition puts the content at MapBasePosition() - mapTilesRowSize * (T - t - 3), which
  // centres tile t in the viewport.
  float MapBasePosition() const;

  // Starts the menu tutorial once; a player whose barracks is already built has nothing to learn
  // there, and the tutorial is marked finished instead. The tutorial is finished for good as soon as
  // the barracks upgrade is bought.
  void StartTutorial();
  // The tutorial's handlers: the barracks pressed, the upgrade window closed, an upgrade bought, the
  // prompts' next buttons, the map tab, and a level (regular or boss) chosen on the map.
  void TutBuildingClicked();
  void UpgradeClosed();
  void TutBuildingUpgraded();
  void NextTutStep();
  void TutMapClicked();
  void LevelSelected();

  // Shows each building's pictures for its level; a building under upgrade shows none (its dust cloud
  // stands there).
  void SetUpBuildings();
  void SetUpBarracs();
  void SetUpArcherTower();
  void SetUpGoldMine();
  void SetUpCrystalMine();
  void SetUpMageTower();
  void SetUpHeroTower();

 private:
  void SetUpPictures(BuildingType type, const Ref<GameObject>& base, const Ref<GameObject>& silhouette,
                     const Ref<GameObject>& level1, const Ref<GameObject>& level2);
  Routine FirstFrameCRTN();
  Routine MenuTutorialCRTN();
  Routine EndTutCRTN();
  void SetAllBuildingsEnabled(bool enabled);
  void SetTabsEnabled(bool enabled);
  void UnsubscribeTutorial();
  void SwitchTo(int view);
  Routine MoveTo(Vec3 end);
  Event::Token returnToMenu_ = 0;
  Event::Token buildingUpgraded_ = 0;
  // The tutorial's subscriptions, in the order they are made; 0 when not subscribed.
  Event::Token tutBuildingClicked_ = 0, tutUpgraded_ = 0, tutUpgradeClosed_ = 0, tutLevelSelected_ = 0,
               tutBossLevelSelected_ = 0;
};
