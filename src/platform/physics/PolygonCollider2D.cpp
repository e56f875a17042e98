/*
 * Copies the outline and offset into a polygon description for the simulation.
 */
#include "platform/physics/PolygonCollider2D.h"

ColliderGeometry PolygonCollider2D::geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Polygon;
  g.offset = offset;
  g.points = points;
  return g;
}
