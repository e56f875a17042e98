/*
 * Supplies what a parsed level file needs beyond its raw data: a tower's optional flags laid over
 * its template's, a count of one side's towers, and the tag and file name of a side.
 */
#include "content/LevelFile.h"

TowerPermissions LevelFile::TowerEntry::PermissionsOver(const TowerPermissions& templateValues) const {
  // An absent flag falls back to the template, while an explicit false still beats a template's
  // true.
  TowerPermissions result = templateValues;
  result.isInteractable = isInteractable.value_or(templateValues.isInteractable);
  result.isSelectable = isSelectable.value_or(templateValues.isSelectable);
  result.isDragable = isDragable.value_or(templateValues.isDragable);
  result.isUpgradeable = isUpgradeable.value_or(templateValues.isUpgradeable);
  result.isHoldable = isHoldable.value_or(templateValues.isHoldable);
  result.isTutorialTower = isTutorialTower.value_or(templateValues.isTutorialTower);
  return result;
}

int LevelFile::CountSide(Side side) const {
  int count = 0;
  for (const TowerEntry& tower : towers) count += tower.side == side ? 1 : 0;
  return count;
}

const char* LevelFile::SideTag(Side side) {
  switch (side) {
    case Side::Friendly: return "Friendly tower";
    case Side::Enemy: return "Enemy tower";
    // Neutral leaves the switch for the shared return, which gives out-of-range values a string
    // too.
    case Side::Neutral: break;
  }
  return "Neutral tower";
}

const char* LevelFile::SideName(Side side) {
  switch (side) {
    case Side::Friendly: return "friendly";
    case Side::Enemy: return "enemy";
    case Side::Neutral: break;
  }
  return "neutral";
}
