#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/window/ScreenFit.h"

std::optional<ScreenFit::Size> ScreenFit::WindowSize() {
  // In points (CSS pixels): SDL multiplies by the device pixel ratio for the canvas's own pixels, and
  // keeps them so when the page is turned or resized, as the page's style sizes the canvas.
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth <= 0 ||
      cssHeight <= 0)
    return std::nullopt;
  return Size{static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight))};
}

bool ScreenFit::FullDensity() { return true; }

bool ScreenFit::Restart() {
  // A reload during a write-back would find the old profile: wait for the one running to end.
  EM_ASM({
    const reload = function () {
      if (Module.towerholdSync && (Module.towerholdSync.running || Module.towerholdSync.again)) setTimeout(reload, 50);
      else location.reload();
    };
    reload();
  });
  return true;
}
