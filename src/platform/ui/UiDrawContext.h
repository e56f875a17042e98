#pragma once
#include <optional>

#include "platform/render/DrawTarget.h"
#include "platform/render/Rect.h"

class Mask;

// What a UI graphic draws with: the target, and the masks that are in force where it sits.
struct UiDrawContext {
  DrawTarget& target;
  std::optional<Rect> clip;       // pixels, from the enclosing masks
  const Mask* mask = nullptr;     // the innermost enclosing mask
  std::optional<Rect> outerClip;  // the clip outside that mask, for images visible outside it
};
