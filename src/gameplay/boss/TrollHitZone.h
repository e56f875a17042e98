#pragma once
#include <vector>

#include "platform/core/Component.h"

class CircleCollider2D;

// The ground in front of the troll that its smash strikes: keeps the player's units standing in it,
// in order of entry. Frozen while a smash takes its toll, so the list it kills from holds still.
class TrollHitZone : public Component {
 public:
  Ref<CircleCollider2D> col;
  // Empty and unfrozen from the start. Not set on the first frame: the zone is switched on for a smash,
  // and the physics step that reports the units already standing in it comes before that frame's Start.
  std::vector<Ref<GameObject>> targets;
  bool frozen = false;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  void Freeze() { frozen = true; }
  void Unfreeze() { frozen = false; }
};
