#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ParticleEffect;

// An archer's arrow: flies to its target in a fixed time, following it, and kills what it hits.
class Arrow : public Component {
 public:
  Ref<GameObject> target;
  Ref<ParticleEffect> trail;
  Ref<ParticleEffect> hit;
  Vec3 lastTargetPos{};
  float moveTime = 0.3f;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Launch();
  Routine FlyToTarget();
  Routine Impact();
  bool struck_ = false;
};
