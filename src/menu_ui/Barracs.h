#pragma once
#include "menu_ui/CastleBuilding.h"
#include "platform/core/Event.h"

// The barracks: its level caps the towers' own upgrades in battle.
class Barracs : public CastleBuilding {
 public:
  static inline Event buildingClicked;

  Barracs();

 protected:
  void OnEnabledPress() override;
};
