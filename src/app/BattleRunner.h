#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "app/GesturePlayer.h"

struct AppOptions;
class SdlWindow;
class World;

// The headless battle runner, for level designers and for tests of the whole battle from outside.
// After the base and battle scenes are built and the level is loading, it steps the World at 1/30 s:
// through the countdown, then `seconds` of game time from the moment the battle is first unpaused
// (or the end of a tutorial's countdown), or until the battle ends. Gestures play as pointer input at
// their times. With `aiBoth` every friendly tower, those captured later too, gets the computer's decision
// loop aimed at the enemy. The final state is one JSON object (see the README's "Headless battle runner").
//
// With a window the same frames are shown as they are played, at 30 a second: the window replays
// exactly the battle the runner plays headless (the player's own input is kept out of it), and it
// writes the state only when asked to (`--state-out`), leaving its last frame with `--screenshot`.
class BattleRunner {
 public:
  BattleRunner(World& world, const AppOptions& options, GestureScript gestures, SdlWindow* window = nullptr);

  // Returns the exit status: 0, 2 when the battle never started (a broken level), 1 when the state or
  // the screenshot cannot be written.
  int Run();
  std::string StateJson(double time) const;
  // To --state-out, or standard output; false, with a message, when the file cannot be written.
  static bool WriteState(const AppOptions& options, const std::string& state);
  // One frame of 1/30 s; with `aiBoth` the friendly towers get the computer's loop first, and with a
  // fixed seed the clock moves with the frame.
  static void Step(World& world, const AppOptions& options);

 private:
  static void GiveFriendlyTowersTheAi();
  // One frame of the battle played here: the window's events first, the tutorial's step noted after,
  // and with a window the frame shown at its pace.
  void PlayFrame();
  void ShowFrame();
  void NoteTutorialStep();

  World& world_;
  const AppOptions& options_;
  GesturePlayer gestures_;
  SdlWindow* window_;
  bool stopped_ = false;   // the window was closed or the process asked to stop
  bool quitSent_ = false;  // closing the window sent OnApplicationQuit
  std::chrono::steady_clock::time_point lastShown_;
  int framesUnshown_ = 0;  // frames played since the window last showed one
  std::vector<std::string> tutorialSteps_;  // the steps a tutorial went through, in order
};
