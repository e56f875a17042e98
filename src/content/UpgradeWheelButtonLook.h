#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class Image;

// The look of one wheel button: grey while its animator's "Unavailable" is set, a red flash after
// "Glow". The animator's states are "Normal" and "Glow" (0.4 s).
class UpgradeWheelButtonLook : public Component {
 public:
  Ref<Animator> animator;
  Ref<Image> face;
  Color normal = Color::White();

  void LateUpdate() override;

  static void DefineAnimation(Animator& animator);
  static constexpr float kGlowTime = 0.4f;
};
