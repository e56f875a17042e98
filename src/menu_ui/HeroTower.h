#pragma once
#include "menu_ui/CastleBuilding.h"

// The hall of heroes. It has a level, a price and pictures; nothing in the game reads its level yet.
class HeroTower : public CastleBuilding {
 public:
  HeroTower();
};
