/*
 * Passes the hero tower's type and texts to CastleBuilding; disabled presses are not logged.
 */
#include "menu_ui/HeroTower.h"

HeroTower::HeroTower() : CastleBuilding(BuildingType::HeroTower, "upgrade_hero_tower", "Hero tower clicked", false) {}
