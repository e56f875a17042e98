#pragma once
#include "platform/core/Component.h"

class ParticleEffect;
class SpriteRenderer;

// The ruin left where a tower was destroyed.
class TowerRubble : public Component {
 public:
  Ref<ParticleEffect> rubbleParticles;
  Ref<SpriteRenderer> srTower;
  Ref<SpriteRenderer> srBase;

  void Start() override;
};
