/*
 * Passes the crystal mine's type and texts to CastleBuilding; disabled presses are not logged.
 */
#include "menu_ui/CristalMine.h"

CristalMine::CristalMine() : CastleBuilding(BuildingType::CrystalMine, "upgrade_crystal_mine", "Cristal mine clicked", false) {}
