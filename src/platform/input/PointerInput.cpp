#include "platform/input/PointerInput.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SendToComponents.h"
#include "platform/input/ScreenHitTester.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

void PointerInput::SetMouse(Vec2 screen, bool leftDown, bool rightDown, bool inWindow) {
  const bool down[2] = {leftDown, rightDown};
  for (int b = 0; b < 2; ++b) {
    if (down[b] && !incoming_.buttons[b]) incoming_.mousePressed[b] = true;
    if (!down[b] && incoming_.buttons[b]) incoming_.mouseReleased[b] = true;
    incoming_.buttons[b] = down[b];
  }
  incoming_.mouse = screen;
  incoming_.mouseInWindow = inWindow;
}

void PointerInput::SetTouch(int index, Vec2 screen, bool down) {
  if (index < 0 || index >= kMaxTouches) return;
  Finger& finger = incoming_.touches[static_cast<std::size_t>(index)];
  if (index == 0) {
    if (down && !finger.down) incoming_.touchPressed = true;
    if (!down && finger.down) incoming_.touchReleased = true;
  }
  finger.position = screen;
  finger.down = down;
}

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
    if (index-- > 0) continue;
    Touch touch;
    touch.fingerId = static_cast<int>(i);
    touch.position = now.position;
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
bool PointerInput::mouseButtonPressed(int button) const {
  return button >= 0 && button < 2 && now_.mousePressed[button];
}
bool PointerInput::mouseButtonReleased(int button) const {
  return button >= 0 && button < 2 && now_.mouseReleased[button];
}

void PointerInput::Dispatch() {
  previous_ = now_;
  now_ = incoming_;
  incoming_.touchPressed = incoming_.touchReleased = false;
  incoming_.mousePressed = incoming_.mouseReleased = {};
  incoming_.wheel = 0.0f;

  // The first finger is the pointer while it is down or has just been used; otherwise the mouse.
  const Finger& finger = now_.touches[0];
  const bool touchIsPointer = finger.down || now_.touchPressed || now_.touchReleased;
  bool wasDown = false;
  bool present = false;
  PointerEventData data;
  if (touchIsPointer) {
    wasDown = previous_.touches[0].down;
    frame_ = {finger.position, finger.down, now_.touchPressed, now_.touchReleased};
    present = finger.down;  // a lifted finger is nowhere
    data.pointerId = 0;
  } else {
    wasDown = previous_.buttons[0];
    frame_ = {now_.mouse, now_.buttons[0], now_.mousePressed[0], now_.mouseReleased[0]};
    present = now_.mouseInWindow || frame_.down;
    data.pointerId = PointerEventData::kMouseLeft;
  }

  data.position = frame_.position;
  if (const Camera* camera = Camera::main())
    data.worldPosition = camera->ScreenToWorldPoint({frame_.position.x, frame_.position.y, 0.0f}).xy();
  // A tap that began and ended between two frames still touched what lay under it.
  const bool reachable = present || frame_.pressed;
  const Target hit = reachable ? Hit(frame_.position) : Target{};

  if (reachable) MoveHover(hit, data);
  if (!wasDown) {
    if (frame_.pressed) Press(hit, data);
    if (frame_.released) Release(data);
  } else {
    if (frame_.released) Release(data);
    if (frame_.pressed) Press(hit, data);
  }
  if (!present) MoveHover({}, data);
}

PointerInput::Target PointerInput::Hit(Vec2 screen) const {
  if (tester_) {
    if (GameObject* element = tester_->HitTest(screen)) return {element, nullptr, false};
  }
  const Camera* camera = Camera::main();
  if (!camera) return {};
  const Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
  Collider2D* best = nullptr;
  float bestZ = 0.0f;
  // Candidates come oldest first, so `<=` lets the newest of equal depth win.
  for (Collider2D* c : Physics2D::OverlapPointAll(point, layerMask)) {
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
    hovered_ = to;
    return;
  }
  const Target from = hovered_;
  hovered_ = to;
  data.pointerPress = pressed_.object.get();
  data.pressPosition = pressPosition_;
  data.pointerEnter = to.object.get();
  Send(from, [&](Component& c) { c.OnPointerExit(data); });
  Send(to, [&](Component& c) { c.OnPointerEnter(data); });
}

void PointerInput::Press(const Target& at, PointerEventData data) {
  pressed_ = at;
  pressPosition_ = frame_.position;
  data.pointerPress = at.object.get();
  data.pressPosition = pressPosition_;
  Send(at, [&](Component& c) { c.OnPointerDown(data); });
}

void PointerInput::Release(PointerEventData data) {
  const Target from = pressed_;
  pressed_ = {};
  data.pointerPress = from.object.get();
  data.pressPosition = pressPosition_;
  Send(from, [&](Component& c) { c.OnPointerUp(data); });
}

void PointerInput::Send(const Target& target, const std::function<void(Component&)>& hook) {
  if (!target.object) return;
  if (target.inWorld && !(target.collider && target.collider->isActiveAndEnabled())) return;
  SendToComponents(*target.object, hook);
}
