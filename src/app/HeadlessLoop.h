#pragma once

class World;
struct AppOptions;

// Runs the World without a window or a sound device: a fixed step of 1/30 s per frame, as fast as the
// CPU goes, so a minute of battle plays in well under a second and the same way every time.
class HeadlessLoop {
 public:
  static constexpr float kStep = 1.0f / 30.0f;
  // Returns the process exit status.
  static int Run(World& world, const AppOptions& options);
};
