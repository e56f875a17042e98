#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class RectTransform;

// Drag to scroll: a press that begins on the view (its viewport or anything in its content) and moves
// past a few pixels starts dragging the content, which stays within the viewport's edges, and cancels
// the press of any button in it. The viewport should carry a Mask so the content is clipped to it.
class ScrollView : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  float dragThreshold = 10.0f;  // pixels

  bool isDragging() const { return dragging_; }
  // Moves the content back within the viewport's edges.
  void ClampContent();

  void Update() override;
  void OnDisable() override;

 private:
  const RectTransform* ViewportRect() const;
  bool PressBeganInside() const;

  bool tracking_ = false;
  bool dragging_ = false;
  Vec2 pressAt_;
  Vec2 contentAt_;
};
