#include <emscripten/html5.h>

#include <cmath>

#include "platform/window/ScreenFit.h"

std::optional<ScreenFit::Size> ScreenFit::WindowSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth <= 0 ||
      cssHeight <= 0)
    return std::nullopt;
  const double ratio = emscripten_get_device_pixel_ratio();
  return Size{static_cast<int>(std::lround(cssWidth * ratio)), static_cast<int>(std::lround(cssHeight * ratio))};
}
