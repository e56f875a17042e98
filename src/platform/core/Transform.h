#pragma once
#include "platform/core/Math.h"

class GameObject;

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
// World values come from the parent chain, so a level container's scale shrinks the whole level.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{};
  float localRotation = 0.0f;  // degrees about z
  Vec3 localScale{1.0f, 1.0f, 1.0f};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

 private:
  GameObject& owner_;
};
