#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Touch.h"

class Collider2D;
class Component;
class GameObject;
class ScreenHitTester;
class World;

// The pointer: the first touch while a finger is down, else the mouse (left button).
//
// The window backend queues what the mouse and the fingers did, one event each, with its own position
// and button; at the start of each frame Dispatch plays the queue in order and sends OnPointerEnter /
// Exit / Down / Up to what lies under each event's position:
// - a screen element from the registered ScreenHitTester wins over the world;
// - in the world, the collider under the point nearest the camera wins: the smallest world z, and
//   among equal z the most recently created collider (what is made later is drawn over what is
//   made earlier); triggers count;
// - Enter and Exit follow the pointer, also while pressed; Down goes to what is under the pointer;
//   Up goes to the object the press began on, wherever the pointer is by then;
// - a finger that lifts leaves (Exit after Up); the mouse stays over things while it is in the window,
//   and what moves under a still pointer is entered and left once the queue is played.
// A press and release queued between two frames are two events, in order: a quick click still
// clicks, and a quick drag still leaves the tower it pressed.
// Events reach only enabled components of active objects, through enabled colliders.
class PointerInput {
 public:
  static constexpr int kMaxTouches = 5;

  // The World makes one; hits come from that World's physics and main camera.
  explicit PointerInput(World& world) : world_(world) {}

  // --- fed by the window backend, screen pixels, top-left origin, y downward ------------------------
  // One event as the window reported it; played at the next Dispatch, in the order queued.
  void Queue(const PointerEvent& event);
  // The same as a state to reach (scripts and tests): queues the move and the button changes that
  // lead from the state queued so far to this one.
  void SetMouse(Vec2 screen, bool leftDown, bool rightDown, bool inWindow = true);
  void SetTouch(int index, Vec2 screen, bool down);  // index 0 is the first finger
  // Wheel notches turned since the last frame (positive: away from the player, as on a page).
  void AddWheel(float notches) { incomingWheel_ += notches; }
  // The UI registers itself here (nullptr to remove); it is asked before the world.
  void SetScreenHitTester(ScreenHitTester* tester) { tester_ = tester; }
  // Layers whose colliders take pointer events (bit n = layer n); the battle leaves out units and
  // archers' range circles, which lie over the towers the player means to touch.
  int layerMask = -1;

  // --- state of this frame, for game code -----------------------------------------------------------
  Vec2 position() const { return frame_.position; }  // the first touch's or the mouse's position
  bool isDown() const { return frame_.down; }
  bool pressedThisFrame() const { return frame_.pressed; }
  bool releasedThisFrame() const { return frame_.released; }
  int touchCount() const;
  Touch GetTouch(int index) const;  // index among touchCount(), in finger order
  Vec2 mousePosition() const { return now_.mouse; }
  bool mouseButton(int button) const;  // 0 left, 1 right
  bool mouseButtonPressed(int button) const;
  bool mouseButtonReleased(int button) const;
  // Everything the mouse and the fingers did since the last frame, in order (the right button and
  // the other fingers too, which send no pointer events).
  const std::vector<PointerEvent>& events() const { return events_; }
  float wheelDelta() const { return wheel_; }  // notches turned since the last frame
  GameObject* hovered() const { return hovered_.object.get(); }
  GameObject* pressedObject() const { return pressed_.object.get(); }
  // What the latest press began on, still after its release: a click within one frame has already let
  // go by the time the frame's updates look.
  GameObject* lastPressedObject() const { return lastPressed_.get(); }
  // What a pointer at this screen point would touch, by the rules above (a screen element first, else
  // the nearest collider on a layer of layerMask); none over empty ground. Controllers that read
  // events() themselves ask here, so every gesture agrees on what lies under the pointer.
  GameObject* HitTest(Vec2 screen) const { return Hit(screen).object.get(); }

  // Frame phase 1.
  void Dispatch();

 private:
  struct Finger {
    Vec2 position;
    bool down = false;
  };
  // Where the mouse and the fingers are, after some sequence of events.
  struct State {
    std::array<Finger, kMaxTouches> touches{};
    Vec2 mouse;
    bool mouseInWindow = false;
    std::array<bool, 2> buttons{};
    void Apply(const PointerEvent& event);
  };
  struct Frame {
    Vec2 position;
    bool down = false;
    bool pressed = false;
    bool released = false;
  };
  struct Target {
    Ref<GameObject> object;
    Ref<Collider2D> collider;
    bool inWorld = false;  // found through a collider (not a screen element)
  };

  void Play(const PointerEvent& event);
  PointerEventData DataAt(Vec2 screen, int pointerId) const;
  Target Hit(Vec2 screen) const;
  void MoveHover(const Target& to, PointerEventData data);
  void Press(const Target& at, PointerEventData data);
  void Release(PointerEventData data);
  static void Send(const Target& target, const std::function<void(Component&)>& hook);

  World& world_;
  ScreenHitTester* tester_ = nullptr;
  State queued_;                   // as of the last event queued
  std::vector<PointerEvent> queue_, events_;  // queued since the last frame; played this frame
  float incomingWheel_ = 0.0f, wheel_ = 0.0f;  // wheel notches: since the last frame; this frame
  State now_, previous_;           // as of this frame's and the last frame's Dispatch
  std::array<bool, 2> mousePressed_{}, mouseReleased_{};  // this frame
  Frame frame_;
  Target hovered_, pressed_;
  Ref<GameObject> lastPressed_;
  Vec2 pressPosition_;
};
