#pragma once
#include "platform/core/Component.h"

// Keeps the bar across the top of the battle as wide as the screen's shape allows beside the speed
// switch (HudLayout::BarWidth), following the screen when it changes.
class TopBarFit : public Component {
 public:
  void LateUpdate() override;
};
