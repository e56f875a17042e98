#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Tower;
struct PointerEvent;

// The half send with gestures one pointer cannot make (a release on a tower while another tower is
// selected and the arrow is shown):
// - touch: hold a friendly tower with one finger (it is selected) and tap another tower with a
//   second finger: the held tower sends half its units there, whichever finger lifts first;
// - mouse: drag with the right button from a friendly tower onto another tower: half the units go
//   (the left button's drag sends all). The arrow shows as for a left drag. Both gestures need the
//   tower's isSelectable (a half send selects the tower), not its isDragable.
// One per battle scene; each frame it goes through what the mouse and the fingers did since the last
// one, event by event, after the pointer events.
class HalfDeployController : public Component {
 public:
  // A second finger went down on a target while a tower was held: the held tower's press now serves
  // the half send. Held on, it must not open the wheel; lifted or slid off, it must neither stop the
  // send nor start a drag.
  static inline Event _holdTakenOver;

  float unmovedDistance = 20.0f;  // screen pixels a second finger may move and still tap

  void Update() override;

 private:
  bool Blocked() const;
  void SecondFinger(const PointerEvent& event);
  void RightDrag(const PointerEvent& event);
  void CancelRightDrag();
  Tower* TowerAt(Vec2 screen) const;
  static bool Targetable(const Tower* target, const Tower* source);
  static void SendHalf(Tower& source, Tower& target);

  // Second finger: the held tower and the tower the finger went down on.
  Ref<Tower> fingerSource_;
  Ref<Tower> fingerTarget_;
  Vec2 fingerDownAt_{};
  bool fingerDown_ = false;
  // Right button: the tower the drag started on; whether this drag showed the arrow.
  Ref<Tower> dragSource_;
  bool dragShowsArrow_ = false;
};
