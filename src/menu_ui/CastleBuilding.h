#pragma once
#include "menu_ui/BuildingType.h"
#include "platform/core/Component.h"

// A building of the castle view that the player presses. Every press is counted in analytics; only an
// enabled building (the menu tutorial switches them) opens its upgrade window.
class CastleBuilding : public Component {
 public:
  bool isEnabled = true;

  // Bound to a press on the building.
  void Clicked();

  BuildingType type() const { return type_; }

 protected:
  // `logFirst`: the debug line is written before the enabled test rather than only when enabled.
  CastleBuilding(BuildingType type, const char* eventName, const char* logLine, bool logFirst);
  // What an enabled building does when pressed: by default, open its upgrade window.
  virtual void OnEnabledPress();
  void OpenUpgradeWindow() const;

 private:
  BuildingType type_;
  const char* eventName_;
  const char* logLine_;
  bool logFirst_;
};
