#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Tower;

// Turns the pointer events on a tower's collider into the player's commands: select, tap to stop,
// hold to open the upgrade wheel, drag onto another tower to stream all units there.
class PointerController : public Component {
 public:
  static inline Ref<GameObject> HoveredTower;

  Ref<::Tower> tower;
  float unmovedDistance = 20.0f;  // screen pixels; the tunables set it
  float holdingTime_ms = 300.0f;
  bool holdingOnTower = false;
  bool pointerDown = false;
  Vec2 pointerDownPos{};
  Vec2 pointerUpPos{};

  bool paused() const;

  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

  void MouseDown();
  void MouseUp();
  void MouseEnter();
  void MouseExit();
  void Pause();

 private:
  bool Ignored() const;
  void Select();
  void UnselectOwn();
  Routine WaitForHoldOnTower();
  Event::Token pauseToken_ = 0;
  bool subscribed_ = false;
};
