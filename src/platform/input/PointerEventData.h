#pragma once
#include "platform/core/Math.h"

class GameObject;

// What a pointer event tells its receiver. Screen positions are pixels from the top-left corner,
// y downward; world positions come through the main camera.
struct PointerEventData {
  static constexpr int kMouseLeft = -1;  // pointerId of the mouse; touches use their index, 0 first

  Vec2 position;       // where the pointer is now, screen pixels
  Vec2 worldPosition;  // the same point in the world (0, 0 when there is no camera)
  Vec2 pressPosition;  // where the current (or just ended) press began, screen pixels
  int pointerId = kMouseLeft;
  GameObject* pointerPress = nullptr;  // the object the press began on, none outside a press
  GameObject* pointerEnter = nullptr;  // on an exit: what the pointer moved onto (none: nothing)
};
