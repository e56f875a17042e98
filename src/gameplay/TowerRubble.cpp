/*
 * Plays the rubble effect and sorts the ruin by height with the formula of a tower's body, base
 * one step behind.
 */
#include "gameplay/TowerRubble.h"

#include <cmath>

#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void TowerRubble::Start() {
  if (rubbleParticles) rubbleParticles->Play();
  const int order = static_cast<int>(std::nearbyint(transform().position().y * -100.0f));
  if (srTower) srTower->sortingOrder = order + 1001;
  if (srBase) srBase->sortingOrder = order + 1000;
}
