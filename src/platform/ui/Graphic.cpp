/*
 * Multiplies colour and tint channel by channel for drawing, and tests presses against the screen
 * rectangle; without a RectTransform no press lands.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

Color Graphic::drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screenPoint, const Mask* /*mask*/) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ScreenRect().Contains(screenPoint);
}
