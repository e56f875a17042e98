#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class RectTransform;
class Tower;

// A tower's upgrade wheel as the player sees it: a ring round the tower on a small canvas of its own
// that follows the tower on screen, with the tower button on the left, the archer button on the
// right and the shield button on top, each with its price below it. The wheel's animator (bool
// "Open") scales it in and out over 0.3 s; each button's animator greys it out while "Unavailable"
// is set and flashes it red on "Glow".
class UpgradeWheelView : public Component {
 public:
  Ref<Tower> tower;
  Ref<RectTransform> frame;
  Ref<Animator> animator;

  void LateUpdate() override;

  // Builds the wheel, inactive, under the tower's object and wires it into the tower.
  static void Build(GameObject& towerObject, Tower& tower);

  static constexpr float kOpenTime = 0.3f;
  static constexpr float kRadius = 120.0f;  // reference pixels from the tower to a button's centre
  static constexpr float kButtonSize = 96.0f;

 private:
  static GameObject& BuildButton(GameObject& frameObject, Tower& tower, const char* name, const char* icon, Vec2 at);
};
