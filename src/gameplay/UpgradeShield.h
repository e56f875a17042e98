#pragma once
#include "gameplay/UpgradeButton.h"

// The wheel's shield button: it only shows the shield price; no shield can be bought in battle.
class UpgradeShield : public UpgradeButton {
 public:
  void OnClick() override {}
};
