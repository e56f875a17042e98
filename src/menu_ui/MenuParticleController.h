#pragma once
#include "platform/core/Component.h"

class ParticleEffect;

// The celebration over a building whose upgrade has just completed.
class MenuParticleController : public Component {
 public:
  Ref<ParticleEffect> particle1, particle2, particle3;

  void ShowParticles();
};
