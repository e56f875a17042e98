#include "platform/window/ScreenFit.h"

std::optional<ScreenFit::Size> ScreenFit::WindowSize() { return std::nullopt; }
