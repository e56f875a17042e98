/*
 * Desktop answers: no imposed size, no high-density drawing, no restart.
 */
#include "platform/window/ScreenFit.h"

std::optional<ScreenFit::Size> ScreenFit::WindowSize() { return std::nullopt; }

bool ScreenFit::FullDensity() { return false; }

bool ScreenFit::Restart() { return false; }
