#pragma once
#include <vector>

#include "platform/core/Math.h"

// A collider's shape in its object's local units, before the object's scale. Physics2D turns it into a
// Box2D shape and rebuilds that shape whenever this value or the scale changes.
struct ColliderGeometry {
  enum class Kind { Circle, Box, Polygon };
  Kind kind = Kind::Circle;
  Vec2 offset;
  float radius = 0.0f;        // Circle
  Vec2 size;                  // Box: full width and height
  std::vector<Vec2> points;   // Polygon: convex outline, up to 8 points, relative to offset

  bool operator==(const ColliderGeometry&) const = default;
};
