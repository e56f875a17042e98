#pragma once
#include "menu_ui/CastleBuilding.h"

// The crystal mine. It has a level, a price and pictures; nothing in the game reads its level yet.
class CristalMine : public CastleBuilding {
 public:
  CristalMine();
};
