/*
 * Runs the countdown's shared flags, sounds and animation speed. Enabling it raises countingDown,
 * and CountdownFinished lowers that flag and starts a short pulse of countdownFinished.
 */
#include "gameplay/Countdown.h"

#include "services/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace {
const bool kReset = StaticReset::Add([] {
  Countdown::countdownFinished = false;
  Countdown::countingDown = false;
  Countdown::anim = nullptr;
});

void Play(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}
}  // namespace

void Countdown::OnEnable() { countingDown = true; }

void Countdown::Start() {
  anim = GetComponent<Animator>();
  countdownFinished = false;
}

void Countdown::OnDestroy() {
  // Clears the shared animator only if it is still this object's, so another countdown's stays in
  // place.
  if (anim == GetComponent<Animator>()) anim = nullptr;
}

void Countdown::Count() { Play("countdown"); }

void Countdown::Fight() {
  Play("countdown clang");
  Play("countdown fight");
}

void Countdown::CountdownFinished() { StartRoutine(Finish()); }

Routine Countdown::Finish() {
  // The flag stays up for just 0.1 seconds, so code waiting on it must poll within that time.
  countdownFinished = true;
  countingDown = false;
  co_await WaitForSeconds(0.1f);
  countdownFinished = false;
}

void Countdown::PauseCountdown() {
  if (anim) anim->speed = 0.0f;
}

void Countdown::UnpauseCountdown() {
  if (anim) anim->speed = 1.0f;
}
