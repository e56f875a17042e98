#include "app/AppOptions.h"

#include <cctype>
#include <charconv>

#include "app/CommandLine.h"

namespace {
constexpr int kMaxSide = 16384;

// A whole number in [1, max], or nothing.
bool ParsePositive(std::string_view text, int max, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > max) return false;
  out = v;
  return true;
}
}  // namespace

void AppOptions::Declare(CommandLine& cl) {
  cl.AddFlag("--tablet", "open a 768x1024 window (a tablet screen)", [this] {
    width = kTabletWidth;
    height = kTabletHeight;
  });
  cl.AddValue("--size", "WxH", "window size in pixels, e.g. 1080x1920", [this](std::string_view v) -> std::string {
    const auto x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParsePositive(v.substr(0, x), kMaxSide, w) ||
        !ParsePositive(v.substr(x + 1), kMaxSide, h))
      return "expected WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxSide) + ", got '" + std::string(v) + "'";
    width = w;
    height = h;
    return {};
  });
  cl.AddFlag("--headless", "run without a window or sound device, 1/30 s per frame, as fast as possible",
             [this] { headless = true; });
  cl.AddValue("--frames", "N", "stop after N frames", [this](std::string_view v) -> std::string {
    return ParsePositive(v, 1 << 30, frames) ? "" : "expected a positive whole number, got '" + std::string(v) + "'";
  });
  cl.AddValue("--screenshot", "FILE", "save the last frame as a BMP image", [this](std::string_view v) -> std::string {
    if (v.empty()) return "expected a file name";
    std::string lower(v);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!lower.ends_with(".bmp")) return "screenshots are BMP images: give a name ending in .bmp, got '" + std::string(v) + "'";
    screenshot = v;
    return {};
  });
  cl.AddValue("--data-dir", "DIR", "keep the profile and preferences in DIR", [this](std::string_view v) -> std::string {
    if (v.empty()) return "expected a folder";
    dataDir = v;
    return {};
  });
  cl.AddFlag("--help", "show this help", [this] { help = true; });
}
