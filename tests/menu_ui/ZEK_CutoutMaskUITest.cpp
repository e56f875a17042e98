#include <gtest/gtest.h>

#include "menu_ui/ZEK_CutoutMaskUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiHitTester.h"

namespace {

// A full-screen cutout under a 100 x 100 mask in the middle of a 400 x 400 screen: drawn and pressable
// everywhere but in the hole.
TEST(ZEK_CutoutMaskUI, IsPressableOnlyOutsideItsMask) {
  World world;  // sets the screen to its default size: size it afterwards
  Screen::SetSize(400, 400);
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<UICanvas>();
  GameObject& hole = world.CreateObject("hole", &canvas);
  RectTransform::Of(hole).Place({0.5f, 0.5f}, {100, 100}, {0, 0});
  hole.AddComponent<Image>();
  hole.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& overlay = world.CreateObject("overlay", &hole);
  RectTransform::Of(overlay).Place({0.5f, 0.5f}, {400, 400}, {0, 0});
  overlay.AddComponent<ZEK_CutoutMaskUI>();
  world.Step(1.0f / 30.0f);

  struct Case {
    Vec2 at;
    bool onOverlay;
  };
  for (const Case c : {Case{{200, 200}, false}, Case{{160, 240}, false}, Case{{20, 20}, true}, Case{{380, 200}, true}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(UiHitTester::Shared().HitTest(c.at) == &overlay, c.onOverlay);
  }
}

}  // namespace
