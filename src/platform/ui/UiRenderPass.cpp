/*
 * Walks each canvas's object tree recursively, handing every graphic it draws a context with the
 * clip and innermost mask gathered from its ancestors.
 */
#include "platform/ui/UiRenderPass.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiDrawContext.h"

void UiRenderPass::Draw(DrawTarget& target) {
  UICanvas::CollectDrawOrder(canvases_);
  for (const UICanvas* canvas : canvases_) DrawTree(canvas->gameObject(), UiDrawContext{target, {}, nullptr, {}});
  // Clears whatever clip the graphics left on the target, so later drawing is not cut by it.
  target.SetClip(std::nullopt);
}

void UiRenderPass::DrawTree(GameObject& object, const UiDrawContext& context) {
  if (!object.activeInHierarchy() || object.isDestroyPending()) return;
  const Mask* mask = object.GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || (mask && !mask->showMaskGraphic)) continue;
    // A mask's own graphics get the outer context, so the mask clips only its descendants.
    g->Draw(context);
  }
  if (object.children().empty()) return;
  if (!mask) {
    for (GameObject* child : object.children()) DrawTree(*child, context);
    return;
  }
  UiDrawContext inner{context.target, context.clip, mask, context.clip};
  if (const auto* rt = object.GetComponent<RectTransform>()) {
    const Rect r = rt->ScreenRect();
    // Nested masks can only shrink the clip: spans 0..100 and 50..200 leave 50..100.
    inner.clip = context.clip ? Rect::Intersection(*context.clip, r) : r;
  }
  for (GameObject* child : object.children()) DrawTree(*child, inner);
}
