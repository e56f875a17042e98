/*
 * Copies the animator's progress onto the graphic once a frame, after the regular updates, and
 * does nothing until both references are set.
 */
#include "content/ClipView.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void ClipView::LateUpdate() {
  if (!animator || !graphic) return;
  const std::string& state = animator->currentStateName();
  const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
  const auto alpha = alphaByState.find(state);
  graphic->color.a = alpha != alphaByState.end() ? alpha->second(t) : restAlpha;
  // A state without a path leaves the position as the last one set it.
  const auto path = pathByState.find(state);
  if (path != pathByState.end())
    if (auto* rect = graphic->gameObject().GetComponent<RectTransform>()) rect->anchoredPosition = path->second(t);
}
