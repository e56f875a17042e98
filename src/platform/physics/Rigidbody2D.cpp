/*
 * Registers the body with its world's physics while enabled, and removes it when disabled.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"

void Rigidbody2D::OnEnable() { world().physics().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() { world().physics().RemoveRigidbody(*this); }
