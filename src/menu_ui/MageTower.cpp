/*
 * Passes the mage tower's type and texts to CastleBuilding; disabled presses are not logged.
 */
#include "menu_ui/MageTower.h"

MageTower::MageTower() : CastleBuilding(BuildingType::MageTower, "upgrade_mage_tower", "Mage tower clicked", false) {}
