/*
 * Converts the target's screen rectangle to canvas units and grows it by the margin on each side.
 */
#include "menu_ui/CutoutHole.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

// A prompt is pressable in the frame it shows.
void CutoutHole::OnEnable() { Follow(); }
void CutoutHole::LateUpdate() { Follow(); }

void CutoutHole::Follow() {
  RectTransform& hole = RectTransform::Of(gameObject());
  // With anchors and pivot in the parent's corner, anchoredPosition is directly the hole's
  // bottom-left corner.
  hole.anchorMin = hole.anchorMax = hole.pivot = {0.0f, 0.0f};
  if (!target || !target->gameObject().activeInHierarchy()) {
    hole.sizeDelta = {0.0f, 0.0f};
    hole.anchoredPosition = {-1000.0f, -1000.0f};
    return;
  }
  const Rect r = target->ScreenRect();
  const float s = hole.scaleFactor();
  const Vec2 bottomLeft = RectTransform::ScreenToCanvas({r.x, r.y + r.height}, s);
  hole.anchoredPosition = {bottomLeft.x - margin, bottomLeft.y - margin};
  // The margin counts twice because the corner has already moved out by one: a width of 200 at
  // scale 2 with margin 20 gives 140.
  hole.sizeDelta = {r.width / s + 2.0f * margin, r.height / s + 2.0f * margin};
}
