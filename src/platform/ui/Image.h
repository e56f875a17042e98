#pragma once
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

// A UI rectangle in a colour, or a sprite stretched over it and tinted by the colour. A filled image
// shows only `fillAmount` of itself (bars, cooldown pies). An image visible outside its mask draws
// everywhere in its rectangle except inside the enclosing Mask's shape, and presses in that hole go
// through it.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class MaskInteraction { VisibleInsideMask, VisibleOutsideMask };

  std::shared_ptr<const Sprite> sprite;  // none: a plain colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  MaskInteraction maskInteraction = MaskInteraction::VisibleInsideMask;

  void Draw(const UiDrawContext& context) override;
  bool HitTest(Vec2 screenPoint, const Mask* mask) const override;

  // The triangles the image draws as, for a frame (pixels) and the hole of `mask` (may be null).
  void BuildMesh(const Rect& frame, const Mask* mask, UiMesh& out) const;

 private:
  UiMesh mesh_;
};
