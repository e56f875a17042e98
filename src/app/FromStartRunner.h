#pragma once
#include "app/GesturePlayer.h"

struct AppOptions;
class World;

// The headless runner started where a player starts: start-up and the start screen, then whatever the
// gestures do (Play, the menu's tabs and level buttons, battles, the end window), 1/30 s of game time a
// frame, until `seconds` of game time have passed since the start. Gesture times count from the start
// too. The final state is the battle runner's JSON, with `scene` and `menu` telling where the player is.
class FromStartRunner {
 public:
  FromStartRunner(World& world, const AppOptions& options, GestureScript gestures);

  // 0, or 1 when the state cannot be written.
  int Run();

 private:
  World& world_;
  const AppOptions& options_;
  GesturePlayer gestures_;
};
