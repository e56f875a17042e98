#pragma once
#include <string>

#include "app/GesturePlayer.h"

struct AppOptions;
class World;

// The headless battle runner, for level designers and for tests of the whole battle from outside.
// After the base and battle scenes are built and the level is loading, it steps the World at 1/30 s:
// through the countdown, then `seconds` of game time from the moment the battle is first unpaused
// (or the end of a tutorial's countdown), or until the battle ends. Gestures play as pointer input at
// their times. With `aiBoth` every friendly tower, those captured later too, gets the computer's decision
// loop aimed at the enemy. The final state is one JSON object (see the README's "Headless battle runner").
class BattleRunner {
 public:
  BattleRunner(World& world, const AppOptions& options, GestureScript gestures);

  // Returns the exit status: 0, or 2 when the battle never started (a broken level).
  int Run();
  std::string StateJson(double time) const;
  // To --state-out, or standard output; false, with a message, when the file cannot be written.
  static bool WriteState(const AppOptions& options, const std::string& state);
  // One frame of 1/30 s; with `aiBoth` the friendly towers get the computer's loop first, and with a
  // fixed seed the clock moves with the frame.
  static void Step(World& world, const AppOptions& options);

 private:
  static void GiveFriendlyTowersTheAi();

  World& world_;
  const AppOptions& options_;
  GesturePlayer gestures_;
};
