#pragma once
#include "menu_ui/CastleBuilding.h"

// The mage tower. It has a level, a price and pictures; nothing in the game reads its level yet.
class MageTower : public CastleBuilding {
 public:
  MageTower();
};
