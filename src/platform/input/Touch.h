#pragma once
#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen as of this frame.
struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, top-left origin, y downward
  TouchPhase phase = TouchPhase::Began;
};
