#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Image;
class Tower;

// The way on that a tutorial message points at: a ring that pulses on what to press or hold, and,
// for a send, a marker that glides from the tower to its target the way the finger should go. It
// lies on the message layer, follows the towers (or a button of the upgrade wheel) on screen, and
// shows only while its message does.
class TowerHint : public Component {
 public:
  Ref<Tower> from;
  Ref<Tower> to;             // none: only the pulse on `from`
  Ref<GameObject> uiTarget;  // a button to pulse on instead of a tower
  Ref<Image> ring;
  Ref<Image> marker;

  void LateUpdate() override;

  // Builds a hint under `panel` (a message panel of the layer).
  static TowerHint& Build(GameObject& panel, Ref<Tower> from, Ref<Tower> to);
  static TowerHint& BuildOnButton(GameObject& panel, Ref<GameObject> button);

  static constexpr float kPeriod = 1.6f;  // seconds of one glide, pause included

 private:
  // Where a tower or element stands, in the units of this hint's parent (bottom-left origin).
  bool PlaceOf(const Tower* tower, Vec2& out) const;
  bool PlaceOf(const GameObject& element, Vec2& out) const;
  Vec2 ParentOrigin() const;
};
