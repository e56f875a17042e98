#pragma once
#include <vector>

#include "platform/core/Component.h"

class CircleCollider2D;

// The ground in front of the troll that its smash strikes: keeps the player's units standing in it,
// in order of entry. Frozen while a smash takes its toll, so the list it kills from holds still.
class TrollHitZone : public Component {
 public:
  Ref<CircleCollider2D> col;
  std::vector<Ref<GameObject>> targets;
  bool frozen = false;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  void Freeze() { frozen = true; }
  void Unfreeze() { frozen = false; }
};
