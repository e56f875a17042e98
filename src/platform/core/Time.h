#pragma once

// Frame timing, read by game code as Time::deltaTime and friends. The World resets it when created.
struct Time {
  static inline float deltaTime = 0.0f;          // game seconds of this frame (scaled)
  static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  static inline float timeScale = 1.0f;          // 0 stops game time; real-time waits go on
  static inline double time = 0.0;               // game seconds since the World was created
  static inline double realtimeSinceStartup = 0.0;
  static inline int frameCount = 0;
  static inline int targetFrameRate = 60;

  static void Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = 0.0;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = 60;
  }
};
