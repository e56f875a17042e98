/*
 * Triggers the glow that Tower::RefuseUpgrade asks for, if an animator is set.
 */
#include "gameplay/UpgradeButton.h"

#include "platform/anim/Animator.h"

void UpgradeButton::RedGlow() {
  if (anim) anim->SetTrigger("Glow");
}
