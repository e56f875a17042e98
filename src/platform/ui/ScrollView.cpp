#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/core/GameObject.h"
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

void ScrollView::Update() {
  RectTransform* c = content.get();
  const PointerInput& pointer = world().pointer();
  if (!c) return;
  if (pointer.pressedThisFrame() && PressBeganInside()) {
    tracking_ = true;
    dragging_ = false;
    pressAt_ = pointer.position();
    contentAt_ = c->anchoredPosition;
  }
  if (!pointer.isDown()) {
    tracking_ = dragging_ = false;
    return;
  }
  if (!tracking_) return;
  const Vec2 delta = pointer.position() - pressAt_;
  const float along = (horizontal ? delta.x * delta.x : 0.0f) + (vertical ? delta.y * delta.y : 0.0f);
  if (!dragging_ && std::sqrt(along) > dragThreshold) {
    dragging_ = true;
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
  }
  if (vertical) {
    // Content shorter than the view sits at its top edge.
    float dy = 0.0f;
    if (box.height <= view.height || box.yMax() < view.yMax()) dy = view.yMax() - box.yMax();
    else if (box.y > view.y) dy = view.y - box.y;
    if (toParentY != 0.0f) c->anchoredPosition.y += dy / toParentY;
  }
}

void ScrollView::OnDisable() { tracking_ = dragging_ = false; }
