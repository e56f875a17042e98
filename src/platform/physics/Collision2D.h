#pragma once
#include "platform/core/Math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a collision contact hands to each of the two objects. Naming follows the receiver's view:
// `collider` is the OTHER object's collider, `otherCollider` the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;       // the collider this object ran into
  Collider2D* otherCollider = nullptr;  // this object's collider in the contact
  GameObject* gameObject = nullptr;     // the object of `collider`
  Rigidbody2D* rigidbody = nullptr;     // the body of `collider`, none for a static collider
  Vec2 point;                           // world position of the contact
  Vec2 normal;                          // unit vector from the other collider toward this one
};
