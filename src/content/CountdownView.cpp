/*
 * One clip serves both the game and the picture: its events call the Countdown, and its time
 * decides what the label shows. DefineAnimation must have added the state before OnEnable plays
 * it.
 */
#include "content/CountdownView.h"

#include <algorithm>

#include "gameplay/Countdown.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void CountdownView::DefineAnimation(Animator& animator, Countdown& countdown) {
  AnimationClip& clip = animator.AddState("Countdown", kLength, false);
  clip.AddEvent(0.0f, "Count").AddEvent(1.0f, "Count").AddEvent(2.0f, "Count");
  clip.AddEvent(3.0f, "Fight").AddEvent(kLength, "CountdownFinished");
  // The listeners keep a Ref and test it, so they do not rely on the countdown still being there.
  Ref<Countdown> target = &countdown;
  animator.AddEventListener("Count", [target] { if (target) target->Count(); });
  animator.AddEventListener("Fight", [target] { if (target) target->Fight(); });
  animator.AddEventListener("CountdownFinished", [target] { if (target) target->CountdownFinished(); });
}

void CountdownView::OnEnable() {
  if (animator) animator->Play("Countdown");
}

void CountdownView::LateUpdate() {
  if (!label || !animator) return;
  const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f) * kLength;
  // At 1.5 s `second` is 1 and the label reads 2; from 3 s on it reads "FIGHT!".
  const int second = static_cast<int>(t);
  label->text = second < 3 ? std::to_string(3 - second) : "FIGHT!";
  // Each number pops in large and settles within its second.
  const float within = t - static_cast<float>(second);
  // Scale 1.6 at the start of a second, back to 1 after a quarter of it.
  const float pop = 1.0f + 0.6f * std::max(0.0f, 1.0f - within * 4.0f);
  // "FIGHT!" is six letters where the numbers are one: drawn smaller and popping less, it stays
  // inside the narrowest phone screen.
  const float size = second < 3 ? pop : kFightScale * (1.0f + 0.25f * (pop - 1.0f) / 0.6f);
  label->transform().localScale = {size, size, 1.0f};
  // Fades over the last 0.8 s: at 3.4 s the alpha is 0.5.
  const float fade = second < 3 ? 1.0f : std::max(0.0f, 1.0f - (t - 3.0f) / (kLength - 3.0f));
  label->color = second < 3 ? Color{1.0f, 0.95f, 0.7f, 1.0f} : Color{1.0f, 0.55f, 0.2f, fade};
}
