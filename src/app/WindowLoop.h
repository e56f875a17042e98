#pragma once

class GesturePlayer;
class World;
class SdlWindow;
struct AppOptions;

// Runs the World in a window: real frame times (at most 1/3 s, so a stalled window does not jump the
// game ahead), capped at Time::targetFrameRate. With a gesture player the window plays its script
// into the battle, as the headless runner does, and closes `options.seconds` of game time after the
// battle started (a demonstration, or a test of what the window draws).
class WindowLoop {
 public:
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  // Returns the process exit status.
  static int Run(World& world, SdlWindow& window, const AppOptions& options, GesturePlayer* gestures = nullptr);
};
