#pragma once
#include "platform/core/Component.h"

// Clips the element's children to its rectangle, and gives images under it that are visible only
// outside the mask (tutorial highlight holes) the hole they leave out: the rectangle or the ellipse
// inscribed in it. Children inside an elliptic mask are clipped to its bounding rectangle.
class Mask : public Component {
 public:
  enum class Shape { Rectangle, Ellipse };
  Shape shape = Shape::Rectangle;
  bool showMaskGraphic = true;  // whether the mask's own image is drawn
};
