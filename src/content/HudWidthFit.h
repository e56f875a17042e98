#pragma once
#include "platform/core/Component.h"

// Keeps a HUD element as wide as the screen's shape allows (`widthFor`, one of HudLayout's rules, given
// the canvas width), following the screen when it changes: the bar across the top beside the speed
// switch, the caption between the controls at the bottom.
class HudWidthFit : public Component {
 public:
  float (*widthFor)(float canvasWidth) = nullptr;

  void LateUpdate() override;
};
