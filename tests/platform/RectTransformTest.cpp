/*
 * Checks how a RectTransform turns anchors, pivot, position and size into rectangles, in canvas
 * units with y upward and in screen pixels with y downward. The tests set up a World and a screen
 * size, fill in the component and read its rectangles at once, without stepping a frame. They go
 * from a single element, to a child under a scaled parent, to a canvas that fits its units to the
 * screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {

void ExpectRect(const Rect& r, const Rect& want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

TEST(RectTransformLayout, AnchorsPivotAndOffsetsPlaceTheElementInItsParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect canvasRect;  // y upward from the bottom of the 540 x 960 screen
    Rect screenRect;  // y downward from the top
  };
  // For the top-right corner the anchor is (540, 960) and the offset moves the pivot to (535,
  // 955), so with pivot (1, 1) the box starts at 535 - 100 = 435 and 955 - 50 = 905. On the screen
  // its top is 960 - 905 - 50 = 5. Between spread anchors sizeDelta is added to the span: 540 - 20
  // = 520.
  const Case cases[] = {
      {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 890, 100, 50}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}, {220, 455, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {435, 905, 100, 50}, {435, 5, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 520, 920}, {10, 20, 520, 920}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 880, 540, 80}, {0, 0, 540, 80}},
  };
  for (const Case& k : cases) {
    World world;
    Screen::SetSize(540, 960);
    GameObject& o = world.CreateObject(k.name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = k.anchorMin;
    rt.anchorMax = k.anchorMax;
    rt.pivot = k.pivot;
    rt.anchoredPosition = k.position;
    rt.sizeDelta = k.sizeDelta;
    ExpectRect(rt.CanvasRect(), k.canvasRect, k.name);
    ExpectRect(rt.ScreenRect(), k.screenRect, k.name);
  }
}

TEST(RectTransformLayout, ChildrenFollowTheirParentsRectAndScale) {
  World world;
  Screen::SetSize(540, 960);
  GameObject& panel = world.CreateObject("panel");
  auto& p = panel.AddComponent<RectTransform>();
  p.Place({0.5f, 0.5f}, {200, 100});  // canvas 170..370 x 430..530
  GameObject& child = world.CreateObject("child", &panel);
  auto& c = child.AddComponent<RectTransform>();
  c.Stretch();
  // Added to the parent's 200 x 100, this leaves 180 x 80, 10 units from each edge.
  c.sizeDelta = {-20, -20};
  ExpectRect(c.CanvasRect(), {180, 440, 180, 80}, "stretched child");

  // Scaling the panel by half about its centre shrinks the child with it.
  panel.transform.localScale = {0.5f, 0.5f, 1.0f};
  ExpectRect(p.CanvasRect(), {220, 455, 100, 50}, "scaled panel");
  // The margin is halved as well: 220 + 5 = 225 across and 455 + 5 = 460 up.
  ExpectRect(c.CanvasRect(), {225, 460, 90, 40}, "child of scaled panel");
  EXPECT_EQ(c.size(), (Vec2{180, 80})) << "its own size is in its own units";
}

TEST(RectTransformLayout, CanvasScalerMatchesTheReferenceResolution) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // At a match of 0.5 the two ratios are blended by their geometric mean: 768 / 1080 is about
  // 0.711 and 1024 / 1920 about 0.533, which gives about 0.616.
  const Case cases[] = {
      {540, 960, 0.5f, 0.5f},                           // same shape, half the size
      {1080, 1920, 0.0f, 1.0f},
      {768, 1024, 0.0f, 768.0f / 1080.0f},              // match the width
      {768, 1024, 1.0f, 1024.0f / 1920.0f},             // match the height
      {768, 1024, 0.5f, std::sqrt((768.0f / 1080.0f) * (1024.0f / 1920.0f))},
  };
  for (const Case& k : cases) {
    World world;
    Screen::SetSize(k.w, k.h);
    GameObject& root = world.CreateObject("canvas");
    auto& canvas = root.AddComponent<UICanvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = k.match;
    EXPECT_NEAR(canvas.scaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;

    GameObject& button = world.CreateObject("button", &root);
    auto& rt = button.AddComponent<RectTransform>();
    rt.Place({1, 0}, {200, 100});  // bottom-right corner, in reference units
    const Rect px = rt.ScreenRect();
    // A box pinned to the corner must end at the screen's edges whatever the scale, which shows
    // that the anchor is taken from the scaled canvas.
    EXPECT_NEAR(px.xMax(), static_cast<float>(k.w), 1e-2f);
    EXPECT_NEAR(px.yMax(), static_cast<float>(k.h), 1e-2f);
    EXPECT_NEAR(px.width, 200 * k.scale, 1e-2f);
  }
}

}  // namespace
