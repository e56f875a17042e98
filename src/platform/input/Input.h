#pragma once
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

// Pointer state of the current frame, read from anywhere (the current World's PointerInput).
// Neutral values when no World exists. Screen pixels, top-left origin, y downward.
class Input {
 public:
  static Vec2 pointerPosition();  // the first touch, else the mouse
  static bool pointerDown();
  static bool pointerPressed();   // went down since the last frame
  static bool pointerReleased();  // went up since the last frame
  static int touchCount();
  static Touch GetTouch(int index);
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);  // 0 left, 1 right
  static bool GetMouseButtonDown(int button);
};
