#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class GameplayManager;
class Tower;

// Turns the pointer events on a tower's collider into the player's commands: select, tap to stop,
// hold to open the upgrade wheel, drag onto another tower to stream all units there.
class PointerController : public Component {
 public:
  // Where one press on this tower stands, from the press to the release:
  //   Idle --press--> Pressed --held long enough--> WheelOpen --slid off--> Idle
  //                   Pressed --slid off--> Dragging
  // A release (a tap, the end of a hold or a drag) and a pause go back to Idle from anywhere.
  enum class Gesture {
    Idle,       // no press on this tower
    Pressed,    // held on the tower: may still become a tap, a hold or a drag
    WheelOpen,  // held long enough: the wheel opened, the press no longer drags
    Dragging,   // slid off the tower while held: the release sends to the tower under the pointer
  };

  // The tower (or the boss) under the pointer; none over anything else.
  static inline Ref<GameObject> HoveredTower;

  Ref<::Tower> tower;
  float unmovedDistance = 20.0f;  // screen pixels; the tunables set it
  float holdingTime_ms = 300.0f;

  Gesture gesture() const { return gesture_; }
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
  // Forgets the press: what its release or slide would have done is not done.
  void Pause();

 private:
  // Still on the tower since the press (a hold may open, or has opened, the wheel).
  bool holding() const { return gesture_ == Gesture::Pressed || gesture_ == Gesture::WheelOpen; }
  // Held, and a slide off the tower drags (no wheel has opened).
  bool pressing() const { return gesture_ == Gesture::Pressed || gesture_ == Gesture::Dragging; }
  // A press, slide or release is ignored outside a running battle (none, paused or over) and on a tower
  // that is gone or not interactable. Callers fetch the manager and the tower once and ask here.
  static bool Ignored(const GameplayManager* gm, const Tower* t);
  void Select();
  void UnselectOwn();
  Routine WaitForHoldOnTower();

  Gesture gesture_ = Gesture::Idle;
  Vec2 pointerDownPos_{};
  Vec2 pointerUpPos_{};
  Event::Token pauseToken_ = 0;
  Event::Token takenToken_ = 0;
  bool subscribed_ = false;
};
