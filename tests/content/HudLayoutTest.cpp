#include <gtest/gtest.h>

#include "content/HudLayout.h"

namespace {

// On every screen shape a player may hold, the balance bar and the speed switch right of it share the
// top band without touching, as the caption and the controls beside it share the bottom band; the bar
// keeps its full width wherever there is room for it.
TEST(HudLayout, NeitherBandsElementsTouch) {
  struct Case {
    const char* screen;
    int width, height;
    bool fullBar;
  };
  const Case cases[] = {
      {"9:16 phone", 1080, 1920, true},  {"small 9:16 phone", 540, 960, true}, {"3:4 tablet", 1536, 2048, true},
      {"19.5:9 phone", 1080, 2340, false}, {"20:9 phone", 1440, 3200, false}, {"21:9 phone", 1080, 2520, false},
      {"tall window", 480, 1040, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const float canvasWidth = static_cast<float>(c.width) / HudLayout::PixelsPerUnit(c.width, c.height);
    const float bar = HudLayout::BarWidth(canvasWidth);
    const float barRight = canvasWidth / 2.0f + bar / 2.0f;
    const float switchLeft = canvasWidth - HudLayout::kSpeedFromRight - HudLayout::kSpeedSize.x;
    EXPECT_LE(barRight + HudLayout::kSpeedGap, switchLeft + 1e-3f);
    EXPECT_GT(bar, HudLayout::kBarSize.x * 0.75f) << "the bar shrank more than it had to";
    const float caption = HudLayout::CaptionWidth(canvasWidth);
    const float settingsLeft = canvasWidth - HudLayout::kControlsFromSide - HudLayout::kControlSize.x;
    EXPECT_LE(canvasWidth / 2.0f + caption / 2.0f + HudLayout::kSpeedGap, settingsLeft + 1e-3f);
    EXPECT_GT(caption, 200.0f) << "no room left for the caption";
    if (c.fullBar) {
      EXPECT_FLOAT_EQ(bar, HudLayout::kBarSize.x);
    }
  }
}

}  // namespace
