/*
 * Enters a collider into its World's physics on enable, takes it out on disable, and forwards
 * overlap queries to the same Physics2D.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
std::uint64_t nextSerial = 0;
const bool kReset = StaticReset::Add([] { nextSerial = 0; });
}  // namespace

// Pre-increment numbers colliders 1, 2, 3; Physics2D keys touching pairs by these serials, so they
// must stay unique.
Collider2D::Collider2D() : serial_(++nextSerial) {}

void Collider2D::OnEnable() { world().physics().AddCollider(*this); }

void Collider2D::OnDisable() { world().physics().RemoveCollider(*this); }

bool Collider2D::IsTouching(const Collider2D& other) const { return world().physics().TestOverlap(*this, other); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return world().physics().TestPoint(*this, worldPoint); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  // A disabled or inactive Rigidbody2D counts as none.
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}
