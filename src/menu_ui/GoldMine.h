#pragma once
#include "menu_ui/CastleBuilding.h"

// The gold mine. It has a level, a price and pictures; nothing in the game reads its level yet.
class GoldMine : public CastleBuilding {
 public:
  GoldMine();
};
