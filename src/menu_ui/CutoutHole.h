#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// Keeps a cut-out mask's hole over the element a tutorial prompt points at, wherever that element is
// drawn (another canvas, a sliding panel, a scrolled map). The hole's object must sit on a parent that
// fills its canvas. Without a target the hole closes, and the overlay under it covers everything.
class CutoutHole : public Component {
 public:
  Ref<RectTransform> target;
  float margin = 20.0f;  // canvas units of room around the target

  void OnEnable() override;
  void LateUpdate() override;
  // Places the hole now (also done every frame).
  void Follow();
};
