#pragma once
#include "platform/core/Component.h"

class Animator;

// The boulder's tumble in flight: its animator leaves "Held" on the trigger "Throw", and while it is
// in "Spin" the stone turns.
class BoulderSpin : public Component {
 public:
  Ref<Animator> animator;
  float degreesPerSecond = -360.0f;

  static void DefineAnimation(Animator& animator);
  void OnEnable() override;
  void Update() override;
};
