/*
 * Buzzes on the first attack, then again only once kInterval has passed since the last buzz;
 * attacks in between do not extend the wait.
 */
#include "content/AttackBuzz.h"

#include "platform/input/Haptics.h"

bool AttackBuzz::Attacked(double now) {
  if (buzzed_ && now - last_ < kInterval) return false;
  buzzed_ = true;
  last_ = now;
  Haptics::Current().Vibrate(kMilliseconds);
  return true;
}
