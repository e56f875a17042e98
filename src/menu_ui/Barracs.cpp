/*
 * Sets up the barracks' press and raises buildingClicked after the upgrade window is asked for.
 */
#include "menu_ui/Barracs.h"

Barracs::Barracs() : CastleBuilding(BuildingType::Barracs, "upgrade_barracs", "Barracs clicked", true) {}

void Barracs::OnEnabledPress() {
  OpenUpgradeWindow();
  buildingClicked.Invoke();
}
