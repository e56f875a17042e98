#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

// A convex outline of 3 to 8 points in local units (relative to `offset`); the order does not matter.
// An outline that is not usable (too few or too many points, no area) is reported once in the log and
// the collider then takes no part in physics until its points change.
class PolygonCollider2D final : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  ColliderGeometry geometry() const override;
};
