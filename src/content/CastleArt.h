#pragma once
#include <memory>

#include "menu_ui/BuildingType.h"

class Sprite;

// The castle view's pictures, painted at start-up: each building in each of its looks and the dust cloud
// of a running upgrade.
namespace CastleArt {
enum class Look { Base, Silhouette, Level1, Level2 };
std::shared_ptr<const Sprite> Building(BuildingType type, Look look);
std::shared_ptr<const Sprite> Dust();
}  // namespace CastleArt
