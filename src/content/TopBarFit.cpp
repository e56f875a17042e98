/*
 * Recomputes the bar's width every frame in canvas units, skipping a scale factor of zero or less,
 * which it divides by.
 */
#include "content/TopBarFit.h"

#include "content/HudLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

void TopBarFit::LateUpdate() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect || rect->scaleFactor() <= 0.0f) return;
  rect->sizeDelta.x = HudLayout::BarWidth(static_cast<float>(Screen::width) / rect->scaleFactor());
}
