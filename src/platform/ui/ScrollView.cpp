#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

const RectTransform* ScrollView::ViewportRect() const {
  if (const RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

bool ScrollView::PressBeganInside() const {
  const PointerInput& pointer = world().pointer();
  for (const GameObject* o = pointer.pressedObject(); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

bool ScrollView::PointerOver() const {
  for (const GameObject* o = world().pointer().hovered(); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

// A wheel notch adds the speed whose glide, frame by frame at this frame's length, covers wheelStep:
// the glide moves v dt (1 + k + k^2 + ...) with k = rate^dt, that is v dt / (1 - k).
void ScrollView::Glide(RectTransform& c, float dt) {
  const PointerInput& pointer = world().pointer();
  const float rate = std::clamp(decelerationRate, 0.001f, 0.999f);
  if (pointer.wheelDelta() != 0.0f && PointerOver() && dt > 0.0f) {
    const float push = pointer.wheelDelta() * wheelStep * (1.0f - std::pow(rate, dt)) / dt;
    // Wheel away from the player shows what lies above: the content moves down.
    if (vertical) velocity_.y = (velocity_.y * pointer.wheelDelta() > 0.0f ? 0.0f : velocity_.y) - push;
    else if (horizontal) velocity_.x = (velocity_.x * pointer.wheelDelta() < 0.0f ? 0.0f : velocity_.x) + push;
  }
  if (!inertia && pointer.wheelDelta() == 0.0f) velocity_ = {};
  if (velocity_.x == 0.0f && velocity_.y == 0.0f) return;
  c.anchoredPosition += velocity_ * dt;
  velocity_ = velocity_ * std::pow(rate, dt);
  if (std::abs(velocity_.x) < 1.0f && std::abs(velocity_.y) < 1.0f) velocity_ = {};
  ClampContent();
}

void ScrollView::Update() {
  RectTransform* c = content.get();
  const PointerInput& pointer = world().pointer();
  if (!c) return;
  if (pointer.pressedThisFrame() && PressBeganInside()) {
    tracking_ = true;
    dragging_ = false;
    pressAt_ = pointer.position();
    contentAt_ = c->anchoredPosition;
    velocity_ = {};  // a finger on the content catches it
  }
  if (!pointer.isDown()) {
    tracking_ = dragging_ = false;
    Glide(*c, Time::unscaledDeltaTime);
    return;
  }
  if (!tracking_) {
    Glide(*c, Time::unscaledDeltaTime);
    return;
  }
  const Vec2 delta = pointer.position() - pressAt_;
  const float along = (horizontal ? delta.x * delta.x : 0.0f) + (vertical ? delta.y * delta.y : 0.0f);
  if (!dragging_ && std::sqrt(along) > dragThreshold) {
    dragging_ = true;
    lastDragAt_ = c->anchoredPosition;
    for (Button* b : c->gameObject().GetComponentsInChildren<Button>()) b->CancelPress();
  }
  if (!dragging_) return;
  // Pixels to the content's parent units; screen y grows downward, UI y upward.
  const RectTransform::Frame frame = c->CanvasFrame();
  const Vec3 own = c->transform().localScale;
  const float sf = c->scaleFactor();
  const float px = own.x != 0.0f ? frame.scale.x / own.x * sf : sf;
  const float py = own.y != 0.0f ? frame.scale.y / own.y * sf : sf;
  c->anchoredPosition = {horizontal ? contentAt_.x + delta.x / px : contentAt_.x,
                         vertical ? contentAt_.y - delta.y / py : contentAt_.y};
  ClampContent();
  // The drag's speed of its last frame is what the content keeps when let go.
  const float dt = Time::unscaledDeltaTime;
  if (inertia && dt > 0.0f) velocity_ = (c->anchoredPosition - lastDragAt_) * (1.0f / dt);
  lastDragAt_ = c->anchoredPosition;
}

void ScrollView::ClampContent() {
  RectTransform* c = content.get();
  const RectTransform* v = ViewportRect();
  if (!c || !v) return;
  const Rect view = v->CanvasRect();
  const Rect box = c->CanvasRect();
  const RectTransform::Frame frame = c->CanvasFrame();
  const Vec3 own = c->transform().localScale;
  const float toParentX = own.x != 0.0f ? frame.scale.x / own.x : 1.0f;
  const float toParentY = own.y != 0.0f ? frame.scale.y / own.y : 1.0f;
  if (horizontal) {
    // Content narrower than the view sits at its left edge.
    float dx = 0.0f;
    if (box.width <= view.width || box.x > view.x) dx = view.x - box.x;
    else if (box.xMax() < view.xMax()) dx = view.xMax() - box.xMax();
    if (toParentX != 0.0f) c->anchoredPosition.x += dx / toParentX;
    if (dx != 0.0f) velocity_.x = 0.0f;
  }
  if (vertical) {
    // Content shorter than the view sits at its top edge.
    float dy = 0.0f;
    if (box.height <= view.height || box.yMax() < view.yMax()) dy = view.yMax() - box.yMax();
    else if (box.y > view.y) dy = view.y - box.y;
    if (toParentY != 0.0f) c->anchoredPosition.y += dy / toParentY;
    if (dy != 0.0f) velocity_.y = 0.0f;
  }
}

void ScrollView::OnDisable() {
  tracking_ = dragging_ = false;
  velocity_ = {};
}
