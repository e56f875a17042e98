#pragma once
#include "platform/core/Routine.h"

// The boss's waits follow the battle's own pause flag, not the engine clock, which keeps running
// while the battle is paused.
class PauseAwareWait {
 public:
  static bool BattlePaused();
  // Counts only the frame time that passes while the battle runs, then waits one more frame.
  static Routine Seconds(float seconds);
  // Goes straight on when the battle is not paused, so a step between two animation events costs no
  // frame of its own.
  static Routine WhilePaused();
};
