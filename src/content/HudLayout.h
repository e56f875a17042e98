#pragma once
#include "platform/core/Math.h"

// Where the battle HUD sits, in the units of its canvas (laid out on a 1080 x 1920 reference and scaled
// with the screen): a band along the top edge holds the balance bar (or the boss's health), a band
// along the bottom edge holds Pause, the level caption and Settings. The battle scene places its HUD
// from these numbers, and the level check keeps every tower's flag and garrison badge out of both
// bands on every screen of its device type, so the two cannot drift apart.
class HudLayout {
 public:
  static constexpr Vec2 kReference{1080.0f, 1920.0f};
  static constexpr float kMatchWidthOrHeight = 0.5f;

  static constexpr float kBarFromTop = 60.0f;  // the bar's upper edge, below the top of the screen
  static constexpr Vec2 kBarSize{760.0f, 46.0f};
  static constexpr float kControlsFromBottom = 20.0f;  // the controls' lower edge, above the bottom
  static constexpr Vec2 kControlSize{210.0f, 80.0f};
  static constexpr float kControlsFromSide = 135.0f;  // Pause's left edge, Settings' right edge
  static constexpr Vec2 kCaptionSize{600.0f, 70.0f};
  // The 1x / 2x switch, right of the bar and no lower than it, so it stays inside the top band.
  static constexpr Vec2 kSpeedSize{120.0f, 70.0f};
  static constexpr float kSpeedFromRight = 20.0f;
  static constexpr float kSpeedFromTop = kBarFromTop + kBarSize.y - kSpeedSize.y;
  static constexpr float kSpeedGap = 20.0f;  // at the least, between the bar's end and the switch

  // The bar's width on a canvas that many units wide: its full width where that leaves the speed switch
  // room beside it (every 9:16 screen and wider), narrower on taller phones so the two never touch.
  static float BarWidth(float canvasWidth);
  // The caption's width between Pause and Settings, so a long one ("Level: Tutorial") is drawn smaller
  // rather than under them on tall phones.
  static float CaptionWidth(float canvasWidth);

  static constexpr float TopBand() { return kBarFromTop + kBarSize.y; }
  static constexpr float BottomBand() { return kControlsFromBottom + kControlSize.y; }

  // Screen pixels per HUD unit on a screen of that size.
  static float PixelsPerUnit(int pixelWidth, int pixelHeight);
};
