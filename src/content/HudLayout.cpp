#include "content/HudLayout.h"

#include "platform/ui/UICanvas.h"

float HudLayout::PixelsPerUnit(int pixelWidth, int pixelHeight) {
  return UICanvas::ScaleFactorFor({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}, kReference,
                                  kMatchWidthOrHeight);
}
