#pragma once
#include <string>
#include <vector>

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

 private:
  void Step();
  void GiveFriendlyTowersTheAi() const;
  void NoteTutorialStep();

  World& world_;
  const AppOptions& options_;
  GesturePlayer gestures_;
  std::vector<std::string> tutorialSteps_;  // the steps a tutorial went through, in order
};
