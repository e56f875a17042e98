#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class Image;
class RectTransform;
class Text;
class Tower;

// The look of one wheel button: grey while its animator's "Unavailable" is set or while the price it
// shows is more than the tower's garrison (the price then turns red), a red flash and a shake after
// "Glow". The animator's states are "Normal" and "Glow" (0.4 s).
class UpgradeWheelButtonLook : public Component {
 public:
  Ref<Animator> animator;
  Ref<Image> face;
  Ref<Text> price;
  Ref<Tower> tower;
  Color normal = Color::White();
  static constexpr Color kGrey{0.45f, 0.45f, 0.48f, 0.8f};
  static constexpr Color kPriceShort{1.0f, 0.3f, 0.25f, 1.0f};
  static constexpr float kShakeWidth = 12.0f;  // canvas units either side

  // Whether the price shown is more than the soldiers the tower has (an empty price is never short).
  bool Unaffordable() const;

  void LateUpdate() override;

  static void DefineAnimation(Animator& animator);
  static constexpr float kGlowTime = 0.4f;

 private:
  float shake_ = 0.0f;  // the offset applied now, taken back before the next one
};
