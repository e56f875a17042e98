/*
 * Passes a click on to the parent tower, which checks and pays.
 */
#include "gameplay/UpgradeArcher.h"

#include "gameplay/Tower.h"

void UpgradeArcher::OnClick() {
  if (parentTower) parentTower->UpgradeArcher(false);
}
