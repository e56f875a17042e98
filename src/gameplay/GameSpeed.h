#pragma once
#include <string>

// The battle's 1x / 2x switch. At 2x the loop plays two of the battle's fixed frames for every frame it
// shows; each frame is the same step at either speed, so a battle ends in the same state at both.
class GameSpeed {
 public:
  static inline int framesPerShownFrame = 1;

  static void Toggle();
  static std::string Label();  // "1x" or "2x", the switch's caption
  // Frames to play before the next one is shown: the switch's setting while a battle runs, 1 elsewhere
  // (a paused battle, the countdown, the menu and the end window never hurry).
  static int FramesNow();
};
