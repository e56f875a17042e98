#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Graphic;

// A pressable UI element. A click is a press and a release over the button; sliding off before
// letting go cancels it, and so does a scroll view that starts dragging. The target graphic (the
// button's own image unless set) is tinted to show the pressed and disabled states.
class Button : public Component {
 public:
  Event onClick;
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the first graphic on the button's object

  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressed_ && inside_; }
  Graphic* graphic() const;  // the graphic that shows the button's state
  // Forgets the current press so that its release does not click (scroll views call it on drag).
  void CancelPress();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
  bool inside_ = false;
};
