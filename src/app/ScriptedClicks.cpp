/*
 * Turns each command-line text into a Click and replays it as two pointer states, down at its
 * frame and up at the next. Apply keeps no record of what it has sent, so it must be called for
 * every frame in turn.
 */
#include "app/ScriptedClicks.h"

#include <charconv>

#include "platform/core/World.h"
#include "platform/input/PointerInput.h"

namespace {
bool ParseInt(std::string_view text, int& out) {
  // from_chars stops at the first character it can't use, so `end` must be the end of the text:
  // "12a" and an empty text are refused.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
}  // namespace

std::string ScriptedClicks::Add(std::string_view text) {
  const auto colon = text.find(':');
  const auto comma = text.find(',');
  Click click;
  int x = 0, y = 0;
  // For "12:340,56" the colon is at 2 and the comma at 6, giving frame 12, x "340" (3 characters)
  // and y "56".
  if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon ||
      !ParseInt(text.substr(0, colon), click.frame) || !ParseInt(text.substr(colon + 1, comma - colon - 1), x) ||
      !ParseInt(text.substr(comma + 1), y))
    return "expected FRAME:X,Y with whole numbers from 0, got '" + std::string(text) + "'";
  click.x = static_cast<float>(x);
  click.y = static_cast<float>(y);
  clicks_.push_back(click);
  return {};
}

void ScriptedClicks::Apply(World& world, int frame) const {
  for (const Click& click : clicks_) {
    if (frame == click.frame) world.pointer().SetMouse({click.x, click.y}, true, false);
    if (frame == click.frame + 1) world.pointer().SetMouse({click.x, click.y}, false, false);
  }
}
