/*
 * Describes the circle unscaled; Physics2D multiplies the radius by the larger absolute scale.
 */
#include "platform/physics/CircleCollider2D.h"

ColliderGeometry CircleCollider2D::geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Circle;
  g.offset = offset;
  g.radius = radius;
  return g;
}
