/*
 * Builds the triangles for a plain, filled or cut-out rectangle and draws them clipped, with a hit
 * test that respects the same mask hole. Draw rebuilds mesh_ from the current screen rectangle on
 * each call, so changed fields show without any notice. A cut-out takes priority over the fill
 * settings, and fillAmount has no effect on where presses land.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

namespace {
Rect MaskHole(const Mask& mask) {
  const auto* rt = mask.gameObject().GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Rect{};
}
}  // namespace

void Image::BuildMesh(const Rect& frame, const Mask* mask, UiMesh& out) const {
  out.Clear();
  const Color c = drawColor();
  if (maskInteraction == MaskInteraction::VisibleOutsideMask && mask) {
    const Rect hole = MaskHole(*mask);
    if (mask->shape == Mask::Shape::Ellipse) {
      out.AddOutsideEllipse(frame, hole, c);
    } else {
      out.AddOutsideRect(frame, hole, c);
    }
    return;
  }
  if (type == Type::Simple) {
    out.AddRect(frame, frame, c);
    return;
  }
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = frame.width * f;
      // With fillAmount 0.25 and origin 1, a frame at x = 100 and 200 wide gives a strip 50 wide
      // starting at 250.
      out.AddRect(frame, {fillOrigin == 1 ? frame.xMax() - w : frame.x, frame.y, w, frame.height}, c);
      break;
    }
    case FillMethod::Vertical: {
      const float h = frame.height * f;
      // Pixels grow downward: filling from the bottom starts at the rectangle's lower edge.
      out.AddRect(frame, {frame.x, fillOrigin == 1 ? frame.y : frame.yMax() - h, frame.width, h}, c);
      break;
    }
    case FillMethod::Radial360:
      out.AddRadial(frame, f, fillOrigin, fillClockwise, c);
      break;
  }
}

void Image::Draw(const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  // Repeats BuildMesh's condition, so that the outer clip goes with the cut-out mesh.
  const bool outside = maskInteraction == MaskInteraction::VisibleOutsideMask && context.mask;
  BuildMesh(rt->ScreenRect(), context.mask, mesh_);
  context.target.SetClip(outside ? context.outerClip : context.clip);
  mesh_.Draw(context.target, sprite.get());
}

bool Image::HitTest(Vec2 p, const Mask* mask) const {
  if (!Graphic::HitTest(p, mask)) return false;
  if (maskInteraction != MaskInteraction::VisibleOutsideMask || !mask) return true;
  const Rect hole = MaskHole(*mask);
  if (!hole.Contains(p)) return true;
  if (mask->shape == Mask::Shape::Rectangle) return false;
  const Vec2 c = hole.center();
  // Scales the offset so that the ellipse becomes a unit circle. In a hole 200 wide, a point 100
  // right of the centre has dx = 1 and still belongs to the hole.
  const float dx = (p.x - c.x) / (hole.width * 0.5f), dy = (p.y - c.y) / (hole.height * 0.5f);
  return dx * dx + dy * dy > 1.0f;
}
