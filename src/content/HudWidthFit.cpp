/*
 * Sets the element's width on each late update from the canvas width: screen pixels divided by a
 * scale that must be positive.
 */
#include "content/HudWidthFit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

void HudWidthFit::LateUpdate() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!widthFor || !rect || rect->scaleFactor() <= 0.0f) return;
  rect->sizeDelta.x = widthFor(static_cast<float>(Screen::width) / rect->scaleFactor());
}
