#pragma once
#include <optional>

// What the platform decides about the window on its own. In the browser the game fills the page: the
// window is the canvas's size in points, drawn at the screen's full pixel density and following the
// page through rotation and resizing, so the phone or tablet layout follows the page's shape exactly
// as it follows a native screen's. On the desktop the player chooses (none of this).
class ScreenFit {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  static std::optional<Size> WindowSize();
  // Whether the window draws every pixel of a high-density screen (its drawable then has more pixels
  // than the window has points).
  static bool FullDensity();
  // Starts the game again on the window's new shape, from what is saved, where the platform can (the
  // page reloads once its saves are written back); false on the desktop.
  static bool Restart();
};
