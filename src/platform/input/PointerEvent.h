#pragma once
#include "platform/core/Math.h"

// One thing the mouse or a finger did, as the window reported it: its own position and button, so
// that a press and a release arriving between the same two frames stay two events.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Leave };  // Leave: the mouse left the window
  enum class Source { Mouse, Touch };

  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;

  Kind kind = Kind::Move;
  Source source = Source::Mouse;
  // Mouse: the button that went down or up (kLeftButton, kRightButton), -1 for a move or a leave.
  // Touch: the finger's slot, 0 for the first finger still down.
  int index = -1;
  Vec2 position;  // screen pixels, top-left origin, y downward
};
