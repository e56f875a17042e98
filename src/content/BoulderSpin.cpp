/*
 * Adds degreesPerSecond times the frame time to the rotation only in the "Spin" state, so at -360
 * the stone makes one full turn a second; enabling the object resets both state and angle.
 */
#include "content/BoulderSpin.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void BoulderSpin::DefineAnimation(Animator& animator) {
  animator.AddState("Held", 1.0f, true);
  animator.AddState("Spin", 1.0f, true);
  animator.AddTransition({.from = "Held", .to = "Spin", .trigger = "Throw"});
}

// Every throw starts from the hand, unturned.
void BoulderSpin::OnEnable() {
  if (animator) animator->Play("Held");
  transform().localRotation = 0.0f;
}

void BoulderSpin::Update() {
  if (animator && animator->IsInState("Spin")) transform().localRotation += degreesPerSecond * Time::deltaTime;
}
