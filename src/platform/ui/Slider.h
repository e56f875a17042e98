#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Image;
class RectTransform;

// A horizontal slider with a value from 0 to 1: pressing or dragging along it sets the value from the
// pointer's place across the slider's rectangle. The fill image's fill amount and the handle's anchors
// follow the value.
class Slider : public Component {
 public:
  Event onValueChanged;
  bool interactable = true;
  Ref<Image> fillImage;
  Ref<RectTransform> handle;

  float value() const { return value_; }
  // Clamps to 0..1 and raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  void Refresh();
  void SetFromScreen(Vec2 screen);
  float value_ = 0.0f;
  bool dragging_ = false;
};
