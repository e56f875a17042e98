#include "platform/ui/UiHitTester.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UICanvas.h"

namespace {

bool InsideMask(const Mask& mask, Vec2 p) {
  const auto* rt = mask.gameObject().GetComponent<RectTransform>();
  if (!rt) return true;
  const Rect r = rt->ScreenRect();
  if (!r.Contains(p)) return false;
  if (mask.shape == Mask::Shape::Rectangle) return true;
  const Vec2 c = r.center();
  const float dx = (p.x - c.x) / (r.width * 0.5f), dy = (p.y - c.y) / (r.height * 0.5f);
  return dx * dx + dy * dy <= 1.0f;
}

// The control a press on `object` belongs to: the nearest Button, Slider or InputField at or above it.
GameObject* Receiver(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Button>() || o->GetComponent<Slider>() || o->GetComponent<InputField>()) return o;
  return &object;
}

}  // namespace

UiHitTester& UiHitTester::Shared() {
  static UiHitTester tester;
  return tester;
}

GameObject* UiHitTester::HitTest(Vec2 screen) {
  UICanvas::CollectDrawOrder(canvases_);
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (GameObject* hit = HitTree((*it)->gameObject(), screen, nullptr)) return Receiver(*hit);
  return nullptr;
}

GameObject* UiHitTester::HitTree(GameObject& object, Vec2 screen, const Mask* mask) {
  if (!object.activeInHierarchy() || object.isDestroyPending()) return nullptr;
  const Mask* own = object.GetComponent<Mask>();
  if (own && !own->enabled()) own = nullptr;
  // Children are drawn over their parent, so they are asked first; what a mask hides cannot be hit,
  // except images that show only outside it, which test the hole themselves.
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitTree(**it, screen, own ? own : mask)) return hit;
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    const auto* image = dynamic_cast<const Image*>(g);
    const bool outside = image && image->maskInteraction == Image::MaskInteraction::VisibleOutsideMask;
    if (mask && !outside && !InsideMask(*mask, screen)) continue;
    if (g->HitTest(screen, mask)) return &object;
  }
  return nullptr;
}
