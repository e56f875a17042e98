/*
 * Starts up to three particle effects in one call, skipping references that are not set.
 */
#include "menu_ui/MenuParticleController.h"

#include "platform/anim/ParticleEffect.h"

void MenuParticleController::ShowParticles() {
  for (const Ref<ParticleEffect>* effect : {&particle1, &particle2, &particle3})
    if (*effect) (*effect)->Play();
}
