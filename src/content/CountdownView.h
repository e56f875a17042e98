#pragma once
#include "platform/core/Component.h"

class Animator;
class Countdown;
class Text;

// The countdown's look: big numbers 3, 2, 1 and "FIGHT!", each popping in and shrinking, driven by the
// countdown animation's clock so that pausing the animation freezes the numbers too.
class CountdownView : public Component {
 public:
  Ref<Text> label;
  Ref<Animator> animator;

  // Each activation plays the countdown from its start.
  void OnEnable() override;
  void LateUpdate() override;

  // One clip of 3.8 s: "Count" at 0, 1 and 2 s, "Fight" at 3 s, "CountdownFinished" at its end.
  static void DefineAnimation(Animator& animator, Countdown& countdown);
  static constexpr float kLength = 3.8f;
  static constexpr float kFightScale = 0.55f;  // of the numbers' size
};
