#pragma once
#include <vector>

#include "platform/core/Component.h"

class BossHealthCounter;
class CircleCollider2D;
class iBoss;

// A boss's health: the player's units and arrows wear it down one point each; when it runs out the
// towers stop streaming to it, it stops being a drop target and its behaviour controller is told.
// It draws its id from the towers' counter, so tower pairs can aim at it.
class Boss : public Component {
 public:
  int Health = 1;
  Ref<BossHealthCounter> healthCounter;
  Ref<GameObject> PointerControler;
  Ref<CircleCollider2D> col;
  Ref<Component> BossController;  // must implement iBoss
  bool Dead = false;
  int id = 0;
  int StartHealth = 0;

  iBoss* iBossController() const;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void ArrowHit();

 private:
  Routine StartCRTN();
  // A friendly unit touching the body: one point per unit, however many contacts it makes on the way
  // in (its body collider and the trigger may both report it).
  void UnitReached(GameObject& unit);
  void LoseHealth();
  void KillBoss();

  std::vector<Ref<GameObject>> countedUnits_;
};
