#pragma once

// The input permissions of a tower (what the pointer input may do with it) and the two flags the
// tutorial scripts switch without any behaviour reading them. Templates carry one set; a level file
// may override each flag per tower.
struct TowerPermissions {
  bool isInteractable = true;
  bool isSelectable = true;
  bool isDragable = true;
  bool isUpgradeable = true;
  bool isHoldable = true;
  bool isTutorialTower = false;
};
