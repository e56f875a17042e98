/*
 * Lists the castle's buildings as JSON in the order of BuildingState::kAll, reading levels and
 * timers from the one GameResources instance.
 */
#include "app/CastleState.h"

#include <algorithm>
#include <cmath>

#include "menu_ui/BuildingState.h"
#include "persistence/GameResources.h"

nlohmann::json CastleState::Buildings() {
  const GameResources* res = GameResources::Instance;
  if (!res || !res->setupFinished) return nullptr;
  nlohmann::json buildings = nlohmann::json::array();
  for (BuildingType type : BuildingState::kAll) {
    const bool upgrading = BuildingState::Upgrading(*res, type);
    // Cuts to whole seconds and stops at zero: 12.9 left gives 12, and a timer 3.2 seconds overdue
    // gives 0.
    const double left = upgrading ? std::max(0.0, std::trunc(BuildingState::SecondsRemaining(*res, type))) : 0.0;
    buildings.push_back({{"type", BuildingState::Key(type)},
                         {"level", BuildingState::Level(*res, type)},
                         {"upgrading", upgrading},
                         {"secondsToUnlock", static_cast<int>(left)}});
  }
  return buildings;
}
