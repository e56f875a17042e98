#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpriteRenderer;

// A demo soldier that marches between two points forever, drawn in front of whatever stands higher
// on the screen.
class DemoWalker : public Component {
 public:
  Vec2 from;
  Vec2 to;
  float speed = 0.6f;  // world units per second

  void Start() override;
  void LateUpdate() override;

 private:
  Routine MarchCoroutine();
};
