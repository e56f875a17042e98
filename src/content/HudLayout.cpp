#include "content/HudLayout.h"

#include <algorithm>

#include "platform/ui/UICanvas.h"

float HudLayout::PixelsPerUnit(int pixelWidth, int pixelHeight) {
  return UICanvas::ScaleFactorFor({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}, kReference,
                                  kMatchWidthOrHeight);
}

float HudLayout::BarWidth(float canvasWidth) {
  // The bar stays centred, so the switch's room is kept free on both sides.
  return std::min(kBarSize.x, canvasWidth - 2.0f * (kSpeedFromRight + kSpeedSize.x + kSpeedGap));
}

float HudLayout::CaptionWidth(float canvasWidth) {
  return std::min(kCaptionSize.x, canvasWidth - 2.0f * (kControlsFromSide + kControlSize.x + kSpeedGap));
}
