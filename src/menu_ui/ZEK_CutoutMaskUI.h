#pragma once
#include "platform/ui/Image.h"

// An image drawn only outside the mask it sits under: an overlay with a hole where the mask is (the menu
// tutorial's highlight). Presses in the hole go through to what lies below.
class ZEK_CutoutMaskUI : public Image {
 public:
  ZEK_CutoutMaskUI() { maskInteraction = MaskInteraction::VisibleOutsideMask; }
};
