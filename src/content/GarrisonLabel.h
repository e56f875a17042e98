#pragma once
#include <string>

#include "platform/core/Component.h"

class RectTransform;
class UnitCounter;

// Keeps a tower's garrison display (number, capacity ring, production ring) over the tower on screen.
// The display is screen-space UI on a small canvas of its own that follows the tower's position.
class GarrisonLabel : public Component {
 public:
  Ref<RectTransform> frame;

  void LateUpdate() override;

  // Builds the display's UI under `object` and wires it into `counter`.
  static void Build(GameObject& object, UnitCounter& counter, const std::string& side);
};
