#pragma once
#include "platform/core/Math.h"

class GameObject;

// Screen-space elements (the UI) take the pointer before the world does. PointerInput asks the
// registered tester first; the object it returns receives the pointer events and the colliders below
// it receive none.
class ScreenHitTester {
 public:
  virtual ~ScreenHitTester() = default;
  // The element under the screen point (pixels, top-left origin, y downward) that takes the pointer,
  // or none.
  virtual GameObject* HitTest(Vec2 screen) = 0;
};
