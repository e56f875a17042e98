#pragma once
#include <optional>

// The window size the platform decides on its own. In the browser the game fills the page: the
// canvas's size in device pixels, so the phone or tablet layout follows the page's shape exactly as it
// follows a native screen's. On the desktop the player chooses (none).
class ScreenFit {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  static std::optional<Size> WindowSize();
};
