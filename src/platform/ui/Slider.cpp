/*
 * Maps the pointer's place across the slider to a clamped value and pushes it to the fill and
 * handle. A press starts the drag, and Update then follows the pointer until release, disabling or
 * loss of interactable ends it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so dragging further past an end that is already reached raises no
  // event.
  if (value_ != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  Refresh();
}

void Slider::Refresh() {
  if (Image* fill = fillImage.get()) fill->fillAmount = value_;
  if (RectTransform* h = handle.get()) h->anchorMin.x = h->anchorMax.x = value_;
}

void Slider::SetFromScreen(Vec2 screen) {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  // A slider 200 pixels wide starting at x 100 gives 0.25 for a pointer at 150.
  if (r.width > 0.0f) SetValue((screen.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (!interactable) return;
  dragging_ = true;
  SetFromScreen(data.position);
}

void Slider::Update() {
  if (!dragging_) return;
  const PointerInput& pointer = world().pointer();
  if (!pointer.isDown() || !interactable) {
    dragging_ = false;
    return;
  }
  SetFromScreen(pointer.position());
}

void Slider::OnPointerUp(const PointerEventData&) { dragging_ = false; }
void Slider::OnDisable() { dragging_ = false; }
