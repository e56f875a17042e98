#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

class ParticleEffect;

// Draws the particles of the effect on the same object as little squares on the screen, with the
// element's rectangle as the scale: a particle one unit from where it was emitted sits one rectangle
// width from the rectangle's centre.
class UiParticleView : public Graphic {
 public:
  UiParticleView() { raycastTarget = false; }
  void Draw(const UiDrawContext& context) override;

 private:
  UiMesh mesh_;
};
