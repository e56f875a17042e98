#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;

// The level's shake when the troll's fists hit the ground: the container's animator gets the
// trigger "Shake", and while its "Shake" state plays the container jolts about its rest position.
class ContainerShake : public Component {
 public:
  Ref<Animator> animator;
  float amplitude = 0.08f;  // world units at the start of the shake

  static constexpr float kSeconds = 0.45f;
  // Adds the "Rest" and "Shake" states and the trigger between them.
  static void DefineAnimation(Animator& animator);

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 rest_{};
};
