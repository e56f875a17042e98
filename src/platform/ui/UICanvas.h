#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The root of a screen-space UI tree, drawn over the world. With a reference resolution the UI is
// laid out in reference units and scaled to the screen, blending between matching the width (0) and
// the height (1) of the reference; without one, one UI unit is one pixel.
class UICanvas : public Component {
 public:
  UICanvas();
  ~UICanvas() override;

  int sortingOrder = 0;  // higher canvases draw on top and take pointer presses first
  Vec2 referenceResolution{0.0f, 0.0f};
  float matchWidthOrHeight = 0.5f;

  float scaleFactor() const;  // pixels per UI unit
  // The same for any screen size (layouts worked out ahead, for screens other than this one).
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
  Vec2 size() const;          // the screen in UI units

  void OnEnable() override;
  void OnDisable() override;

  // Enabled canvases on active objects, lowest sorting order first (ties: creation order).
  static void CollectDrawOrder(std::vector<const UICanvas*>& out);

 private:
  void Unregister();
  std::uint64_t creationIndex_;
  bool registered_ = false;
};
