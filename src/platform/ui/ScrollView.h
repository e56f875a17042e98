#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class RectTransform;

// Drag to scroll: a press that begins on the view (its viewport or anything in its content) and moves
// past a few pixels starts dragging the content, which stays within the viewport's edges, and cancels
// the press of any button in it. The viewport should carry a Mask so the content is clipped to it.
// Let go while moving, the content glides on and slows down (inertia); the mouse wheel over the view
// scrolls it too, with the same glide.
class ScrollView : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  float dragThreshold = 10.0f;  // pixels
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide's speed left after one second
  float wheelStep = 160.0f;         // content units a wheel notch sends the content, spread over the glide

  bool isDragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }  // content units per second
  // Ends the glide where the content is.
  void StopMovement() { velocity_ = {}; }
  // Moves the content back within the viewport's edges; a glide that hits an edge ends there.
  void ClampContent();

  void Update() override;
  void OnDisable() override;

 private:
  const RectTransform* ViewportRect() const;
  bool PressBeganInside() const;
  bool PointerOver() const;
  void Glide(RectTransform& c, float dt);

  bool tracking_ = false;
  bool dragging_ = false;
  Vec2 pressAt_;
  Vec2 contentAt_;
  Vec2 velocity_;
  Vec2 lastDragAt_;  // content position of the last frame of a drag
};
