#pragma once
#include "platform/core/Component.h"

class Animator;

// The pre-battle countdown. Its animation calls Count, Fight and CountdownFinished at its own moments.
class Countdown : public Component {
 public:
  static inline bool countdownFinished = false;
  static inline bool countingDown = false;
  static inline Animator* anim = nullptr;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void Count();
  void Fight();
  void CountdownFinished();
  static void PauseCountdown();
  static void UnpauseCountdown();

 private:
  Routine Finish();
};
