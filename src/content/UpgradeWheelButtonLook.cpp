/*
 * Works out the button's colour, price colour and shake again in each late update, so a changed
 * price or garrison shows without a notification. The normal or grey colour is chosen first, and
 * the flash is then blended over it.
 */
#include "content/UpgradeWheelButtonLook.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "gameplay/Tower.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UpgradeWheelButtonLook::DefineAnimation(Animator& animator) {
  animator.AddState("Normal", 1.0f, true);
  animator.AddState("Glow", kGlowTime, false);
  animator.AddTransition({.to = "Glow", .trigger = "Glow"});
  animator.AddTransition({.from = "Glow", .to = "Normal", .atEnd = true});
}

bool UpgradeWheelButtonLook::Unaffordable() const {
  if (!price || !tower || price->text.empty()) return false;
  try {
    // A price equal to the garrison is affordable: 10 against 10 units gives false.
    return std::stoi(price->text) > tower->unitCount;
  } catch (const std::exception&) {
    return false;  // not a number: nothing to compare
  }
}

void UpgradeWheelButtonLook::LateUpdate() {
  if (!face || !animator) return;
  Color c = normal;
  const bool priceShort = Unaffordable();
  if (animator->GetBool("Unavailable") || priceShort) c = kGrey;
  if (price) price->color = priceShort ? kPriceShort : Color::White();
  float shake = 0.0f;
  if (animator->IsInState("Glow")) {
    // Three quick swings that die out with the flash.
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    // The sine runs through three full periods as t goes from 0 to 1. The first peak, at t = 1/12,
    // is 12 * 11/12 = 11 units.
    shake = kShakeWidth * (1.0f - t) * std::sin(t * 6.0f * 3.14159265f);
  }
  auto& rect = RectTransform::Of(gameObject());
  // Adding only the change keeps the button's own position: a shake going from 11 to 4 adds -7,
  // and the first frame outside Glow takes back what is left.
  rect.anchoredPosition.x += shake - shake_;
  shake_ = shake;
  if (animator->IsInState("Glow")) {
    // Full red at once, fading back over the flash.
    const float red = 1.0f - std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    c = Color{c.r + (1.0f - c.r) * red, c.g * (1.0f - red) + 0.15f * red, c.b * (1.0f - red) + 0.1f * red, c.a};
  }
  face->color = c;
}
