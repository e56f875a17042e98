#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Mask;
class RectTransform;
struct UiDrawContext;

// A UI element that draws inside its RectTransform: Image and Text.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplied into `color` when drawing; buttons use it for their pressed and disabled looks, so
  // game code can keep setting `color` freely.
  Color tint = Color::White();
  bool raycastTarget = true;  // whether pointer presses can land on it

  Color drawColor() const;
  RectTransform* rectTransform() const;

  virtual void Draw(const UiDrawContext& context) = 0;
  // Whether a press at `screenPoint` (pixels) lands on this graphic; `mask` is the innermost
  // enclosing mask. The rectangle by default.
  virtual bool HitTest(Vec2 screenPoint, const Mask* mask) const;
};
