#pragma once
#include <cmath>

#include "platform/core/Math.h"

// Straight-line distance between two points of the grid's plane (z = 0), in world units. Step costs
// and the search's estimates both come from here, so equal geometry always gives bit-equal costs.
inline float PlanarDistance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
