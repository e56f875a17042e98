#pragma once
#include "gameplay/UpgradeButton.h"

// The wheel's tower button: buys the next tower level.
class UpgradeTower : public UpgradeButton {
 public:
  void OnClick() override;
};
