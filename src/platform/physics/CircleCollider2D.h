#pragma once
#include "platform/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;  // local units; the larger of the object's |scale x| and |scale y| applies
  ColliderGeometry geometry() const override;
};
