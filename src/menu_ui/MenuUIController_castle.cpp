// The castle view's pictures, by each building's level and running upgrade.
#include "menu_ui/BuildingState.h"
#include "menu_ui/MenuUIController.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"

// Shared by the six buildings: level and upgrade state are read once and decide all four pictures.
// At level 0 the base and silhouette show together, at level 1 or 2 just that level's picture.
void MenuUIController::SetUpPictures(BuildingType type, const Ref<GameObject>& base, const Ref<GameObject>& silhouette,
                                     const Ref<GameObject>& level1, const Ref<GameObject>& level2) {
  const GameResources* res = GameResources::Instance;
  if (!res) return;
  const bool upgrading = BuildingState::Upgrading(*res, type);
  const int level = BuildingState::Level(*res, type);
  const auto show = [upgrading](const Ref<GameObject>& picture, bool shown) {
    // Every picture is set on each call, hidden ones included, so nothing from the previous level
    // stays on. A running upgrade overrides the level: a level 1 building being upgraded gets
    // false four times. Empty references are skipped.
    if (picture) picture->SetActive(shown && !upgrading);
  };
  show(base, level == 0);
  show(silhouette, level == 0);
  show(level1, level == 1);
  show(level2, level == 2);
}

// Safe to repeat, since it derives everything from the current resources; it runs after setup and
// again on each buildingUpgraded event.
void MenuUIController::SetUpBuildings() {
  SetUpBarracs();
  SetUpArcherTower();
  SetUpGoldMine();
  SetUpCrystalMine();
  SetUpMageTower();
  SetUpHeroTower();
}

void MenuUIController::SetUpBarracs() {
  SetUpPictures(BuildingType::Barracs, BarracsBuildingBase, BarracsBuildingSilhouette, BarracsBuildingLvl1,
                BarracsBuildingLvl2);
}

void MenuUIController::SetUpArcherTower() {
  SetUpPictures(BuildingType::ArcherTower, ArcherTowerBuildingBase, ArcherTowerBuildingSilhouette,
                ArcherTowerBuildingLvl1, ArcherTowerBuildingLvl2);
}

void MenuUIController::SetUpGoldMine() {
  // The empty last argument stands for the level 2 picture, which this building does not have;
  // show passes over it.
  SetUpPictures(BuildingType::GoldMine, GoldMineBase, GoldMineSilhouette, GoldMineBuildingLvl1, {});
}

void MenuUIController::SetUpCrystalMine() {
  SetUpPictures(BuildingType::CrystalMine, CrystalMineBase, CrystalMineSilhouette, CrystalMineBuildingLvl1, {});
}

void MenuUIController::SetUpMageTower() {
  SetUpPictures(BuildingType::MageTower, MageTowerBuildingBase, MageTowerBuildingSilhouette, MageTowerBuildingLvl1, {});
}

void MenuUIController::SetUpHeroTower() {
  SetUpPictures(BuildingType::HeroTower, HeroTowerBuildingBase, HeroTowerBuildingSilhouette, HeroTowerBuildingLvl1, {});
}
