/*
 * Keeps a list of the enabled canvases, gives their draw order and derives each one's scale from
 * the screen and reference sizes. Canvases enter the list in OnEnable and leave it in OnDisable or
 * on destruction, whichever comes first.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/UiHitTester.h"

namespace {
// A local static is built on first use, so the list exists before the first canvas registers.
std::vector<UICanvas*>& Enabled() {
  static std::vector<UICanvas*> canvases;
  return canvases;
}
std::uint64_t nextCanvasIndex = 0;
}  // namespace

UICanvas::UICanvas() : creationIndex_(nextCanvasIndex++) {}
UICanvas::~UICanvas() { Unregister(); }

float UICanvas::scaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, referenceResolution,
                        matchWidthOrHeight);
}

float UICanvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  // Blend in log space so that halving one side and doubling the other balance out.
  const float w = std::log2(screen.x / reference.x);
  const float h = std::log2(screen.y / reference.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A reference of 1920x1080 on a 960x2160 screen gives w = -1 and h = 1; a match of 0.5 blends
  // them to 0, a scale of 1.
  return std::exp2(w + (h - w) * m);
}

Vec2 UICanvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

void UICanvas::OnEnable() {
  world().pointer().SetScreenHitTester(&UiHitTester::Shared());
  if (registered_) return;
  registered_ = true;
  Enabled().push_back(this);
}

void UICanvas::OnDisable() { Unregister(); }

void UICanvas::Unregister() {
  if (!registered_) return;
  registered_ = false;
  std::erase(Enabled(), this);
}

void UICanvas::CollectDrawOrder(std::vector<const UICanvas*>& out) {
  out.assign(Enabled().begin(), Enabled().end());
  std::erase_if(out, [](const UICanvas* c) { return c->gameObject().isDestroyPending(); });
  // std::sort does not keep equal elements in order, so creation order settles ties and stops
  // canvases swapping between calls.
  std::sort(out.begin(), out.end(), [](const UICanvas* a, const UICanvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex_ < b->creationIndex_;
  });
}
