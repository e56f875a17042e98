#pragma once

class World;
class SdlWindow;
struct AppOptions;

// Runs the World in a window: real frame times (at most 1/3 s, so a stalled window does not jump the
// game ahead), capped at Time::targetFrameRate. (A battle replayed from a gesture file runs through
// the BattleRunner instead, on its fixed frames.)
class WindowLoop {
 public:
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  // Returns the process exit status.
  static int Run(World& world, SdlWindow& window, const AppOptions& options);
};
