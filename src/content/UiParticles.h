#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

class ParticleEffect;
class Sprite;

// Draws a particle effect on the UI: each particle is the sprite (or a square of its colour) at its
// offset from the element's centre, in the canvas's units, y upward.
class UiParticles : public Graphic {
 public:
  Ref<ParticleEffect> effect;
  std::shared_ptr<const Sprite> sprite;

  void Draw(const UiDrawContext& context) override;
  bool HitTest(Vec2, const Mask*) const override { return false; }
};
