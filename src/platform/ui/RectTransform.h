#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class UICanvas;

// Places a UI element relative to its parent's rectangle (the nearest ancestor with a RectTransform,
// else the UICanvas, else the whole screen). UI units have y upward from the parent's bottom edge.
//  - anchorMin/anchorMax (0..1 of the parent) mark the anchor box; equal anchors make a point.
//  - the element's size is the anchor box's size plus sizeDelta.
//  - the pivot (0..1 of the element) sits at the anchor box's pivot point plus anchoredPosition.
//  - the object's Transform.localScale scales the element and its children about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  // Fills the parent: anchors at its corners, no offset and no extra size.
  void Stretch();
  // Anchors and pivot at one point of the parent (0..1), with a fixed size and offset.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {0.0f, 0.0f});

  // The element's own size in its units.
  Vec2 size() const;

  // Where the element ends up on its canvas: its bottom-left corner in canvas units, the scale that
  // its own units are drawn at (its and its ancestors' localScale), and its size in its units.
  struct Frame {
    Vec2 origin;
    Vec2 scale;
    Vec2 size;
  };
  Frame CanvasFrame() const;
  Rect CanvasRect() const;  // canvas units, y upward
  Rect ScreenRect() const;  // pixels, y downward (Screen's convention)

  // The canvas this element is drawn on (null outside any canvas: then one unit is one pixel).
  const UICanvas* canvas() const;
  float scaleFactor() const;  // pixels per canvas unit

  // Conversions between canvas units (y up) and screen pixels (y down).
  static Vec2 CanvasToScreen(Vec2 canvasPoint, float scaleFactor);
  static Vec2 ScreenToCanvas(Vec2 screenPoint, float scaleFactor);
};
