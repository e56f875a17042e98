/*
 * Describes the box unscaled, in local units; Physics2D applies the object's scale.
 */
#include "platform/physics/BoxCollider2D.h"

ColliderGeometry BoxCollider2D::geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.offset = offset;
  g.size = size;
  return g;
}
