#pragma once
#include "platform/core/Component.h"

class Animator;
class Tower;

// A button on a tower's upgrade wheel. Refused upgrades make it glow red.
class UpgradeButton : public Component {
 public:
  Ref<Tower> parentTower;
  Ref<Animator> anim;

  virtual void OnClick() = 0;
  void RedGlow();
};
