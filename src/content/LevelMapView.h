#pragma once
#include <vector>

#include "content/Tunables.h"

class GameObject;
class MenuUIController;

// The level map's look: a masked vertical scroll view over map tiles, the summit on top (tile 0) and
// below it one tile for every three levels, level 1 on the bottom tile, the road winding up through
// them. Each level gets a regular button, or a boss button with its stomping giant when its level
// root is tagged "Boss level". Gives the menu controller the scroll view and the tiles.
class LevelMapView {
 public:
  static constexpr int kLevelsPerTile = 3;
  static constexpr float kTileHeight = 600.0f;  // UI units; the controller's mapTilesRowSize
  static constexpr float kTileWidth = 1080.0f;
  static constexpr float kTopInset = 170.0f;     // the stat bar above the map
  static constexpr float kBottomInset = 200.0f;  // the dock of view tabs below it

  // bossLevels: one entry per level, true for a boss level.
  // The giants stomp as `giants` says (the tunables refuse fewer than one stomp a round).
  static void Build(GameObject& view, MenuUIController& menu, const std::vector<bool>& bossLevels,
                    const Tunables::MapSettings& giants);
};
