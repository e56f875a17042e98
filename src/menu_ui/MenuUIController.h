#pragma once
#include "menu_ui/BuildingType.h"
#include "platform/core/Component.h"

class ArcherTower;
class Barracs;
class CristalMine;
class GoldMine;
class HeroTower;
class MageTower;

// The main menu's controller: the castle's pictures, and the start of the menu tutorial, which the game
// flow asks for each time the menu is shown to a player who has not finished it.
class MenuUIController : public Component {
 public:
  static inline MenuUIController* Instance = nullptr;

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

  bool menuTutStarted = false;

  void Awake() override;
  void OnDestroy() override;

  // Starts the menu tutorial once; a player whose barracks is already built has nothing to learn
  // there, and the tutorial is marked finished instead.
  void StartTutorial();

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
};
