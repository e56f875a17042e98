#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

void Button::Awake() { ApplyTint(); }

Graphic* Button::graphic() const {
  // Looked up each time: the image may be added after the button.
  return targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
  if (Graphic* g = graphic()) g->tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
}

// `interactable` is a plain field, so the tint catches up once per frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  inside_ = false;
  ApplyTint();
}

void Button::CancelPress() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  pressed_ = true;
  inside_ = true;
  ApplyTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
  inside_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  inside_ = false;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  const bool click = pressed_ && inside_ && interactable;
  pressed_ = false;
  ApplyTint();
  if (click) onClick.Invoke();
}
