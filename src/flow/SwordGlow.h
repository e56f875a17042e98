#pragma once
#include "platform/core/Component.h"

// Sits on the sword-glow animation of the loading screen; the animation's end calls SwordGlowFinished.
class SwordGlow : public Component {
 public:
  void SwordGlowFinished();
};
