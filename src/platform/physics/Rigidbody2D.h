#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Makes its object's colliders one moving body. Fields are read by the physics step: what code writes
// here (or into the transform) is pushed into the simulation before the step, and the step's results
// (position, rotation, velocity) are written back after it. Gravity is always 0.
//
// Which pairs report contacts: collisions need a dynamic body on one side; trigger contacts need a
// Rigidbody2D (dynamic or kinematic) on one side. Two static colliders never report contacts (ask
// Collider2D::IsTouching or Physics2D::OverlapCollider instead).
class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  Vec2 velocity;                // world units per second
  float angularVelocity = 0.0f; // degrees per second
  float mass = 1.0f;            // dynamic bodies only
  float drag = 0.0f;            // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  void OnEnable() override;
  void OnDisable() override;
};
