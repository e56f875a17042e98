#pragma once
#include "menu_ui/CastleBuilding.h"
#include "platform/core/Event.h"

// The archer tower: its level caps the towers' archers in battle.
class ArcherTower : public CastleBuilding {
 public:
  static inline Event towerClicked;

  ArcherTower();

 protected:
  void OnEnabledPress() override;
};
