/*
 * Polls the battle manager's pause flag from inside routines; without a manager the battle counts
 * as running.
 */
#include "gameplay/boss/PauseAwareWait.h"

#include "gameplay/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"

bool PauseAwareWait::BattlePaused() { return GameplayManager::Instance && GameplayManager::Instance->paused; }

Routine PauseAwareWait::Seconds(float seconds) {
  float counted = 0.0f;
  while (counted < seconds) {
    // A paused frame adds nothing, so a 1 second wait with a 3 second pause inside takes about 4.
    if (!BattlePaused()) counted += Time::deltaTime;
    co_await WaitForEndOfFrame();
  }
  co_await NextFrame();
}

Routine PauseAwareWait::WhilePaused() {
  if (BattlePaused()) co_await WaitWhile([] { return BattlePaused(); });
}
