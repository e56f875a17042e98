/*
 * Queues raw mouse and touch input as it arrives, then replays it in order once a frame, sending
 * enter, exit, down and up callbacks to what lies under the pointer. Three states keep this apart:
 * queued_ includes everything received, now_ everything played so far, and previous_ is the state
 * the last Dispatch ended with. SetMouse and SetTouch compare with queued_ to find changes,
 * Dispatch plays them through Play, and the query methods read now_, previous_ and the frame's
 * press flags.
 */
#include "platform/input/PointerInput.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SendToComponents.h"
#include "platform/core/World.h"
#include "platform/input/ScreenHitTester.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

// Used for both queued_ and now_, so the two follow the same rules. For a finger, any event but Up
// means it is down.
void PointerInput::State::Apply(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  if (event.source == PointerEvent::Source::Touch) {
    if (event.index < 0 || event.index >= kMaxTouches) return;
    Finger& finger = touches[static_cast<std::size_t>(event.index)];
    finger.position = event.position;
    finger.down = event.kind != Kind::Up;
    return;
  }
  if (event.kind == Kind::Leave) {
    // Position and buttons are kept, so a drag that leaves the window still counts as held.
    mouseInWindow = false;
    return;
  }
  mouse = event.position;
  mouseInWindow = true;
  if ((event.kind == Kind::Down || event.kind == Kind::Up) && event.index >= 0 && event.index < 2)
    buttons[static_cast<std::size_t>(event.index)] = event.kind == Kind::Down;
}

void PointerInput::Queue(const PointerEvent& event) {
  // Out-of-range slots are dropped here, so they reach neither the queue nor the frame's event
  // list.
  if (event.source == PointerEvent::Source::Touch && (event.index < 0 || event.index >= kMaxTouches)) return;
  queued_.Apply(event);
  queue_.push_back(event);
}

// Turns a polled mouse state into events. Because it compares with queued_, two calls with the
// left button down before one Dispatch queue a single Down. The move goes first, so hover state is
// current when the button event plays.
void PointerInput::SetMouse(Vec2 screen, bool leftDown, bool rightDown, bool inWindow) {
  using Kind = PointerEvent::Kind;
  if (inWindow && (screen != queued_.mouse || !queued_.mouseInWindow)) Queue({Kind::Move, PointerEvent::Source::Mouse, -1, screen});
  const bool down[2] = {leftDown, rightDown};
  for (int b = 0; b < 2; ++b)
    if (down[b] != queued_.buttons[static_cast<std::size_t>(b)])
      Queue({down[b] ? Kind::Down : Kind::Up, PointerEvent::Source::Mouse, b, screen});
  // Comes last because a button event marks the mouse as inside the window again; a button
  // released outside therefore queues Up, then Leave.
  if (!inWindow && queued_.mouseInWindow) Queue({Kind::Leave, PointerEvent::Source::Mouse, -1, screen});
}

// At most one event per call: a new finger queues only Down, which already carries its position,
// and a lifted one only Up.
void PointerInput::SetTouch(int index, Vec2 screen, bool down) {
  if (index < 0 || index >= kMaxTouches) return;
  using Kind = PointerEvent::Kind;
  const Finger& finger = queued_.touches[static_cast<std::size_t>(index)];
  if (down && !finger.down) Queue({Kind::Down, PointerEvent::Source::Touch, index, screen});
  else if (down && screen != finger.position) Queue({Kind::Move, PointerEvent::Source::Touch, index, screen});
  else if (!down && finger.down) Queue({Kind::Up, PointerEvent::Source::Touch, index, screen});
}

// A finger lifted this frame still counts, so that its Ended phase can be read. GetTouch filters
// the same way, which makes 0 to touchCount() - 1 its valid indexes.
int PointerInput::touchCount() const {
  int count = 0;
  for (std::size_t i = 0; i < now_.touches.size(); ++i)
    if (now_.touches[i].down || previous_.touches[i].down) ++count;
  return count;
}

Touch PointerInput::GetTouch(int index) const {
  for (std::size_t i = 0; i < now_.touches.size(); ++i) {
    const Finger& now = now_.touches[i];
    const Finger& before = previous_.touches[i];
    if (!now.down && !before.down) continue;
    // Counts down over the fingers that qualify: with slots 0 and 2 in use, GetTouch(1) passes
    // slot 0, ignores slot 1 and returns the finger with fingerId 2.
    if (index-- > 0) continue;
    Touch touch;
    touch.fingerId = static_cast<int>(i);
    touch.position = now.position;
    // The phase compares the two frame ends, however many moves were played between them.
    if (!before.down) {
      touch.phase = TouchPhase::Began;
    } else if (!now.down) {
      touch.phase = TouchPhase::Ended;
    } else {
      touch.phase = now.position == before.position ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return touch;
  }
  return {};
}

bool PointerInput::mouseButton(int button) const { return button >= 0 && button < 2 && now_.buttons[button]; }
bool PointerInput::mouseButtonPressed(int button) const { return button >= 0 && button < 2 && mousePressed_[button]; }
bool PointerInput::mouseButtonReleased(int button) const {
  return button >= 0 && button < 2 && mouseReleased_[button];
}

PointerEventData PointerInput::DataAt(Vec2 screen, int pointerId) const {
  PointerEventData data;
  data.position = screen;
  data.pointerId = pointerId;
  if (const Camera* camera = world_.mainCamera())
    data.worldPosition = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
  return data;
}

void PointerInput::Dispatch() {
  // Must come before the replay, or touches would show no change between frames.
  previous_ = now_;
  // After the swap, input queued by a callback goes to queue_ and waits for the next frame,
  // leaving the list being replayed untouched.
  events_.swap(queue_);
  queue_.clear();
  frame_.pressed = frame_.released = false;
  mousePressed_ = mouseReleased_ = {};
  // Keeps a finger that tapped and lifted within this frame as the pointer, so the position does
  // not jump to the mouse.
  bool fingerUsed = false;
  for (const PointerEvent& event : events_) {
    fingerUsed = fingerUsed || (event.source == PointerEvent::Source::Touch && event.index == 0);
    Play(event);
  }
  // Wheel movement gathered since the last frame is shown for exactly one frame.
  wheel_ = incomingWheel_;
  incomingWheel_ = 0.0f;

  // The first finger is the pointer while it is down or has just been used; otherwise the mouse.
  const Finger& finger = now_.touches[0];
  const bool touchIsPointer = finger.down || fingerUsed;
  frame_.position = touchIsPointer ? finger.position : now_.mouse;
  frame_.down = touchIsPointer ? finger.down : now_.buttons[0];
  // A lifted finger is nowhere; the mouse is over what lies under it. Objects move, appear and go
  // under a pointer that stands still, so what is under it is looked up every frame.
  const bool present = touchIsPointer ? finger.down : now_.mouseInWindow || frame_.down;
  const PointerEventData data = DataAt(frame_.position, touchIsPointer ? 0 : PointerEventData::kMouseLeft);
  MoveHover(present ? Hit(frame_.position) : Target{}, data);
}

void PointerInput::Play(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  const bool touch = event.source == PointerEvent::Source::Touch;
  now_.Apply(event);
  // Recorded before the finger check below, so mouse buttons register even while a finger is the
  // pointer.
  if (!touch && (event.kind == Kind::Down || event.kind == Kind::Up) && event.index >= 0 && event.index < 2)
    (event.kind == Kind::Down ? mousePressed_ : mouseReleased_)[static_cast<std::size_t>(event.index)] = true;
  // Only the first finger is the pointer, and the mouse only while no finger is: the other fingers
  // and the mouse under a finger are read through events() alone.
  if (touch ? event.index != 0 : now_.touches[0].down) return;
  // The right button moves the pointer but does not press it.
  const bool pressing = touch || event.index == PointerEvent::kLeftButton;
  const PointerEventData data = DataAt(event.position, touch ? 0 : PointerEventData::kMouseLeft);
  frame_.position = event.position;
  frame_.down = touch ? now_.touches[0].down : now_.buttons[0];
  switch (event.kind) {
    case Kind::Move:
      MoveHover(Hit(event.position), data);
      break;
    case Kind::Leave:
      // With the left button held the hover stays, so a drag across the window edge sends no exit.
      if (!frame_.down) MoveHover({}, data);
      break;
    case Kind::Down: {
      const Target hit = Hit(event.position);
      // Hover moves first, so a newly reached object gets OnPointerEnter before OnPointerDown.
      MoveHover(hit, data);
      if (!pressing) break;
      frame_.pressed = true;
      Press(hit, data);
      break;
    }
    case Kind::Up:
      // A finger lifts from where it last was; the mouse may have moved on to where it lets go.
      if (!touch) MoveHover(now_.mouseInWindow ? Hit(event.position) : Target{}, data);
      if (!pressing) break;
      frame_.released = true;
      Release(data);
      // A lifted finger hovers over nothing, so the exit follows the up.
      if (touch) MoveHover({}, data);
      break;
  }
}

// The hit tester is asked first, and an element it finds hides the world behind it. Otherwise the
// collider with the smallest z wins: for depths 2, 1, 1 in that order, the third is taken.
PointerInput::Target PointerInput::Hit(Vec2 screen) const {
  if (tester_) {
    if (GameObject* element = tester_->HitTest(screen)) return {element, nullptr, false};
  }
  const Camera* camera = world_.mainCamera();
  if (!camera) return {};
  const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
  Collider2D* best = nullptr;
  float bestZ = 0.0f;
  // Candidates come oldest first, so `<=` lets the newest of equal depth win.
  for (Collider2D* c : world_.physics().CollidersAt(point, layerMask)) {
    // A destroyed object stays in place until the frame ends and must not catch the pointer
    // meanwhile.
    if (c->gameObject().isDestroyPending()) continue;
    const float z = c->transform().position().z;
    if (!best || z <= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  if (!best) return {};
  return {&best->gameObject(), best, true};
}

void PointerInput::MoveHover(const Target& to, PointerEventData data) {
  if (to.object.get() == hovered_.object.get()) {
    // Same object, so no callbacks; the target is still stored because another of its colliders
    // may be the one hit now.
    hovered_ = to;
    return;
  }
  const Target from = hovered_;
  // Stored before the callbacks run, so a handler that leads back here compares with the new
  // target.
  hovered_ = to;
  data.pointerPress = pressed_.object.get();
  data.pressPosition = pressPosition_;
  data.pointerEnter = to.object.get();
  Send(from, [&](Component& c) { c.OnPointerExit(data); });
  Send(to, [&](Component& c) { c.OnPointerEnter(data); });
}

// A press on empty space is stored too, as an empty target, so the matching release sends nothing.
void PointerInput::Press(const Target& at, PointerEventData data) {
  pressed_ = at;
  lastPressed_ = at.object;
  pressPosition_ = data.position;
  data.pointerPress = at.object.get();
  data.pressPosition = pressPosition_;
  Send(at, [&](Component& c) { c.OnPointerDown(data); });
}

// OnPointerUp goes to the object the press began on, wherever the pointer is now. pressed_ is
// cleared first, so during the callback no press is in progress.
void PointerInput::Release(PointerEventData data) {
  const Target from = pressed_;
  pressed_ = {};
  data.pointerPress = from.object.get();
  data.pressPosition = pressPosition_;
  Send(from, [&](Component& c) { c.OnPointerUp(data); });
}

void PointerInput::Send(const Target& target, const std::function<void(Component&)>& hook) {
  if (!target.object) return;
  // Checked at the moment of sending, because an earlier callback may have disabled or removed the
  // collider. Elements from the hit tester have no collider and skip this test.
  if (target.inWorld && !(target.collider && target.collider->isActiveAndEnabled())) return;
  SendToComponents(*target.object, hook);
}
