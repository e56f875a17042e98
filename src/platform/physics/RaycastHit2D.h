#pragma once
#include "platform/core/Math.h"

class Collider2D;

// The result of Physics2D::Raycast. Tests as false when nothing was hit. The collider pointer is valid
// for the current frame (colliders are freed only at the end of a frame).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;            // world position of the hit
  Vec2 normal;           // surface normal at the hit
  float distance = 0.0f; // world units from the ray's origin
  float fraction = 0.0f; // distance / ray length

  explicit operator bool() const { return collider != nullptr; }
};
