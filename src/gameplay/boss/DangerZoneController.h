#pragma once
#include "platform/core/Component.h"

class TrollController;

// The marker of the boulder's target: it stands on the chosen tower's base for the whole heavy
// attack, and stays where it last stood when that base is gone.
class DangerZoneController : public Component {
 public:
  Ref<TrollController> parent;

  GameObject* target() const;
  void Update() override;
};
