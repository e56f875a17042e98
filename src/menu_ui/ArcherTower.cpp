/*
 * Sets up the archer tower's press and raises towerClicked before the upgrade window is asked for.
 */
#include "menu_ui/ArcherTower.h"

ArcherTower::ArcherTower()
    : CastleBuilding(BuildingType::ArcherTower, "upgrade_archer_tower", "Archer tower clicked", true) {}

void ArcherTower::OnEnabledPress() {
  towerClicked.Invoke();
  OpenUpgradeWindow();
}
