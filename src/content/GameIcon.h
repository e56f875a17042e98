#pragma once
#include "platform/render/Canvas.h"

// The game's icon: the player's blue tower, with its archers and top upgrade, on a square of sky and
// grass. Painted from the battle's own sprites, at any size the desktop asks for.
class GameIcon {
 public:
  static Canvas Paint(int size);
};
