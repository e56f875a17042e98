/*
 * Works out world values by walking up the parent chain on each call; nothing is cached, so a
 * change to a parent shows at once in its children. position() and TransformPoint call each other,
 * one level higher each round, until a root returns its local values. The setters convert a world
 * value into the parent's terms before storing it.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform : nullptr;
}

// Scales, then rotates, then moves: local (1, 0) with scale 2, rotation 90 and origin (5, 5) gives
// about (5, 7).
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 s = lossyScale();
  const float r = rotation() * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  const float x = local.x * s.x, y = local.y * s.y;
  const Vec3 origin = position();
  return {origin.x + c * x - sn * y, origin.y + sn * x + c * y, origin.z + local.z * s.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const float r = -rotation() * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  const Vec3 d = world - position();
  const float x = c * d.x - sn * d.y, y = sn * d.x + c * d.y;
  // An axis of scale 0 cannot be inverted; it yields 0 instead of an infinity or NaN.
  auto safe = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
  return {safe(x, s.x), safe(y, s.y), safe(d.z, s.z)};
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale;
  const Vec3 ps = p->lossyScale();
  return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}
