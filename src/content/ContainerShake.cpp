/*
 * Offsets the container from the position noted in Start while "Shake" plays. In other states the
 * rest position is written back every frame, so a move made elsewhere does not last.
 */
#include "content/ContainerShake.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void ContainerShake::DefineAnimation(Animator& animator) {
  animator.AddState("Rest", 1.0f, true);
  animator.AddState("Shake", kSeconds);
  animator.AddTransition({.from = "Rest", .to = "Shake", .trigger = "Shake"});
  // Lets a new hit during a shake start it over.
  animator.AddTransition({.from = "Shake", .to = "Shake", .trigger = "Shake"});
  animator.AddTransition({.from = "Shake", .to = "Rest", .atEnd = true});
}

void ContainerShake::Start() { rest_ = transform().localPosition; }

void ContainerShake::LateUpdate() {
  if (!animator || !animator->IsInState("Shake")) {
    transform().localPosition = rest_;
    return;
  }
  const float t = animator->normalizedTime();
  // Halfway through, the default amplitude of 0.08 allows at most 0.04 units sideways; at the end
  // the offset is zero.
  const float fade = 1.0f - t;
  const float x = std::sin(t * 47.0f) * amplitude * fade;
  const float y = std::cos(t * 61.0f) * amplitude * 0.6f * fade;
  transform().localPosition = rest_ + Vec3(x, y, 0.0f);
}
