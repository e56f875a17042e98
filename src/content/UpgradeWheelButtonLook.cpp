#include "content/UpgradeWheelButtonLook.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

void UpgradeWheelButtonLook::DefineAnimation(Animator& animator) {
  animator.AddState("Normal", 1.0f, true);
  animator.AddState("Glow", kGlowTime, false);
  animator.AddTransition({.to = "Glow", .trigger = "Glow"});
  animator.AddTransition({.from = "Glow", .to = "Normal", .atEnd = true});
}

void UpgradeWheelButtonLook::LateUpdate() {
  if (!face || !animator) return;
  Color c = normal;
  if (animator->GetBool("Unavailable")) c = Color{0.45f, 0.45f, 0.48f, 0.8f};
  if (animator->IsInState("Glow")) {
    // Full red at once, fading back over the flash.
    const float red = 1.0f - std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    c = Color{c.r + (1.0f - c.r) * red, c.g * (1.0f - red) + 0.15f * red, c.b * (1.0f - red) + 0.1f * red, c.a};
  }
  face->color = c;
}
