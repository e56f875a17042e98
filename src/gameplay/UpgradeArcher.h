#pragma once
#include "gameplay/UpgradeButton.h"

// The wheel's archer button: buys the next archer level.
class UpgradeArcher : public UpgradeButton {
 public:
  void OnClick() override;
};
