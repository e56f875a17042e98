#pragma once
#include <string>

#include "platform/core/Component.h"

class RectTransform;
class UnitCounter;

// Keeps a tower's garrison display (number, capacity ring, production ring) over the tower on screen.
// The display is screen-space UI on a small canvas of its own that follows the tower's position.
class GarrisonLabel : public Component {
 public:
  static constexpr float kSize = 78.0f;  // the badge's width and height, in units of a 1080 x 1920 screen
  Ref<RectTransform> frame;

  void LateUpdate() override;

  // Builds the display's UI under `object` and wires it into `counter`.
  static void Build(GameObject& object, UnitCounter& counter, const std::string& side);
};
