#pragma once
#include <string>

#include "platform/core/Component.h"

class SkeletonAnimation;

// Draws a soldier's skeletal animation as pose sprites: it reads the animation being shown and its
// progress and picks the matching frame for the unit's sprite renderer.
class SoldierLook : public Component {
 public:
  std::string side = "friendly";

  void LateUpdate() override;

  // The soldier's four animations with their events: "udarac" when the strike lands, "umro" when the
  // death is over.
  static void DefineAnimations(SkeletonAnimation& skeleton);
};
