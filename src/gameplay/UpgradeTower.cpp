/*
 * Passes a click on to the parent tower, when one is set.
 */
#include "gameplay/UpgradeTower.h"

#include "gameplay/Tower.h"

void UpgradeTower::OnClick() {
  if (parentTower) parentTower->UpgradeTower(false);
}
