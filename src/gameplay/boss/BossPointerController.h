#pragma once
#include "platform/core/Component.h"

// A boss's hover area: while the pointer is over it the boss is the drop target of a drag from a
// friendly tower. It does nothing while the battle is paused or over.
class BossPointerController : public Component {
 public:
  Ref<GameObject> parent;  // the boss object, tagged "Boss"

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 private:
  bool Ignored() const;
};
