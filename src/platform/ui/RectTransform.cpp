/*
 * Turns anchors, pivot, offset and local scale into a place on the canvas and then on the screen.
 * CanvasFrame climbs to the nearest ancestor that gives a frame and composes origin and scale on
 * the way back down, CanvasRect folds that into one scaled rectangle, and ScreenRect flips it into
 * pixels. No result is cached, so a changed field shows in the next query, at the cost of another
 * walk up the parents.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/UICanvas.h"

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

void RectTransform::Place(Vec2 anchor, Vec2 sz, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = sz;
  anchoredPosition = position;
}

const UICanvas* RectTransform::canvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* c = o->GetComponent<UICanvas>()) return c;
  return nullptr;
}

float RectTransform::scaleFactor() const {
  const UICanvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

RectTransform::Frame RectTransform::CanvasFrame() const {
  Frame parentFrame{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  bool found = false;
  // On an object that has both, the RectTransform wins over the UICanvas. The recursion ends at an
  // ancestor with only a canvas, or at the screen size below.
  for (const GameObject* o = gameObject().parent(); o && !found; o = o->parent()) {
    if (const auto* rt = o->GetComponent<RectTransform>()) {
      parentFrame = rt->CanvasFrame();
      found = true;
    } else if (const auto* c = o->GetComponent<UICanvas>()) {
      parentFrame.size = c->size();
      found = true;
    }
  }
  if (!found) parentFrame.size = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

  const Vec2 ps = parentFrame.size;
  const Vec2 own = size();
  const Vec3 ls = transform().localScale;
  const Vec2 scale{ls.x, ls.y};
  const Vec2 aMin{anchorMin.x * ps.x, anchorMin.y * ps.y};
  const Vec2 aMax{anchorMax.x * ps.x, anchorMax.y * ps.y};
  // With a parent 400 wide, anchors 0 and 1, pivot 0.5, offset 10 and sizeDelta -20, the width is
  // 380 and the pivot lands at 210, so the unscaled element runs from 20 to 400.
  const Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                     aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  // Only the distance from pivot to corner is scaled, which keeps the pivot in place when
  // localScale changes.
  const Vec2 corner{pivotAt.x - pivot.x * own.x * scale.x, pivotAt.y - pivot.y * own.y * scale.y};
  return {{parentFrame.origin.x + parentFrame.scale.x * corner.x, parentFrame.origin.y + parentFrame.scale.y * corner.y},
          {parentFrame.scale.x * scale.x, parentFrame.scale.y * scale.y},
          own};
}

Vec2 RectTransform::size() const {
  // The parent's size is needed only for stretched anchors.
  if (anchorMin == anchorMax) return sizeDelta;
  Vec2 ps{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (const auto* rt = o->GetComponent<RectTransform>()) {
      ps = rt->size();
      break;
    }
    if (const auto* c = o->GetComponent<UICanvas>()) {
      ps = c->size();
      break;
    }
  }
  return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::CanvasRect() const {
  const Frame f = CanvasFrame();
  return {f.origin.x, f.origin.y, f.size.x * f.scale.x, f.size.y * f.scale.y};
}

Rect RectTransform::ScreenRect() const {
  const Rect r = CanvasRect();
  const float s = scaleFactor();
  // The top edge is yMax in canvas units but the smallest y in pixels, so that corner becomes the
  // rectangle's origin.
  const Vec2 topLeft = CanvasToScreen({r.x, r.yMax()}, s);
  return {topLeft.x, topLeft.y, r.width * s, r.height * s};
}

Vec2 RectTransform::CanvasToScreen(Vec2 p, float s) { return {p.x * s, static_cast<float>(Screen::height) - p.y * s}; }

Vec2 RectTransform::ScreenToCanvas(Vec2 p, float s) {
  return {p.x / s, (static_cast<float>(Screen::height) - p.y) / s};
}
