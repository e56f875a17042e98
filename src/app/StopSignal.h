#pragma once

// Ctrl-C and SIGTERM end the loop after the current frame, so the game still gets OnApplicationQuit
// (and saves) instead of dying mid-frame.
class StopSignal {
 public:
  static void Install();
  static bool Requested();
};
