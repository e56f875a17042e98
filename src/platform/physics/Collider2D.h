#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderGeometry.h"

class b2Fixture;
class Rigidbody2D;

// Base of the 2D colliders. A collider takes part in physics while it is enabled and its object is
// active. It belongs to the Rigidbody2D on its own object; without one it is static. Its size follows
// the object's world (lossy) scale, so a scaled parent shrinks it with everything else.
class Collider2D : public Component {
 public:
  bool isTrigger = false;  // a trigger reports contacts but does not push
  Vec2 offset;             // centre of the shape in the object's local units

  // Whether the two shapes overlap now. Works for any pair, two static colliders included; false when
  // either collider is disabled or inactive.
  bool IsTouching(const Collider2D& other) const;
  // Whether the world point lies inside the shape (false when the collider is off).
  bool OverlapPoint(Vec2 worldPoint) const;
  Rigidbody2D* attachedRigidbody() const;
  // Grows with every collider made: older colliders have smaller numbers.
  std::uint64_t creationIndex() const { return serial_; }

  void OnEnable() final;
  void OnDisable() final;

  virtual ColliderGeometry geometry() const = 0;

 protected:
  Collider2D();

 private:
  friend class Physics2D;
  std::uint64_t serial_;            // creation order: stable sort key of contacts and pointer ties
  b2Fixture* fixture_ = nullptr;    // null while off, or while the shape is degenerate
  bool registered_ = false;
  bool built_ = false;
  ColliderGeometry builtGeometry_;
  Vec2 builtScale_;
  bool builtTrigger_ = false;
};
