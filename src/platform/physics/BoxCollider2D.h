#pragma once
#include "platform/physics/Collider2D.h"

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1.0f, 1.0f};  // full width and height in local units
  ColliderGeometry geometry() const override;
};
