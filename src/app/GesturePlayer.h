#pragma once
#include <cstddef>

#include "app/GestureScript.h"

class World;

// Plays a gesture script into the pointer (as the left mouse button) on the battle's clock: a
// gesture's time counts from the moment the battle was first unpaused, or on a tutorial level from
// the end of its countdown (the script unpauses a tutorial itself). Used by the headless runner and
// by the window, which can play a script too.
class GesturePlayer {
 public:
  explicit GesturePlayer(GestureScript script) : script_(std::move(script)) {}

  // Whether the battle has started; call it once a frame, it notes the countdown on its way.
  bool BattleStarted();
  // Feeds the pointer every gesture due by `battleTime` that has not been played yet.
  void PlayUntil(World& world, double battleTime);

 private:
  GestureScript script_;
  std::size_t next_ = 0;
  bool pointerDown_ = false;
  bool rightDown_ = false;
  bool countdownSeen_ = false;
};
