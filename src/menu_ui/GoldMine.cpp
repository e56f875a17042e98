/*
 * Passes the gold mine's type and texts to CastleBuilding; disabled presses are not logged.
 */
#include "menu_ui/GoldMine.h"

GoldMine::GoldMine() : CastleBuilding(BuildingType::GoldMine, "upgrade_gold_mine", "Gold mine clicked", false) {}
