#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class CircleCollider2D;
class Tower;

// The archer on a tower: keeps the hostile objects inside its range circle and shoots the first one it
// can see, at the fire rate of the tower's archer level.
class Archer : public Component {
 public:
  Ref<::Tower> tower;
  Ref<CircleCollider2D> col;
  std::string Arrow;  // the arrow template
  Ref<GameObject> RangeCircle;
  int layerMask = ~0;
  std::string enemy;
  std::vector<Ref<GameObject>> targets;
  float archer1Range = 4.0f;
  float archer2Range = 5.0f;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  void UpdateRange();
  bool FireRay2D(const GameObject& target) const;

 private:
  Routine StartUp();
  Routine ShootTargetsCRTN();
  void Shoot(GameObject& target);
};
