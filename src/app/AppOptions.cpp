/*
 * Turns the command line into the fields of AppOptions. Declare gives the parser one handler per
 * option, and the handlers run later, during parsing, each checking its text and storing the
 * result. A handler that takes a value returns an empty string when it accepts it and the message
 * for the user when it does not. Conflicts looks at the finished fields together, so it is of use
 * only after parsing.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>

#include "app/CommandLine.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/core/Compat.h"

namespace {
constexpr int kMaxSide = 16384;

// A whole number in [min, max], or nothing.
bool ParseWhole(std::string_view text, int min, int max, int& out) {
  int v = 0;
  const auto [end, ec] = compat::FromChars(text.data(), text.data() + text.size(), v);
  // Comparing the end with the end of the text refuses trailing characters: "12px" stops after 12
  // and fails. The caller's variable is written only on success, so a refused value leaves the
  // default in place.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// A file or folder name: anything but empty, kept as given.
CommandLine::ValueHandler NameInto(std::string& out, std::string missing) {
  // The handler keeps a reference to the field, so the AppOptions must stay where it is until
  // parsing is over. The message is moved in, because the parameter is gone by then.
  return [&out, missing = std::move(missing)](std::string_view v) -> std::string {
    if (v.empty()) return missing;
    out = v;
    return {};
  };
}
}  // namespace

// The handlers capture this, so the object may not be moved, copied from early or destroyed
// between this call and the parse.
void AppOptions::Declare(CommandLine& cl) {
  cl.AddFlag("--tablet", "open a 768x1024 window (a tablet screen)", [this] {
    width = kTabletWidth;
    height = kTabletHeight;
  });
  cl.AddValue("--size", "WxH", "window size in pixels, e.g. 1080x1920", [this](std::string_view v) -> std::string {
    const auto x = v.find('x');
    int w = 0, h = 0;
    // The text is split at the first x, so "1080x1920" gives 1080 and 1920, while "1080x1920x2"
    // leaves "1920x2" for the height and is refused. Both sides go into locals first, so a bad
    // height cannot leave a new width behind.
    if (x == std::string_view::npos || !ParseWhole(v.substr(0, x), 1, kMaxSide, w) ||
        !ParseWhole(v.substr(x + 1), 1, kMaxSide, h))
      return "expected WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxSide) + ", got '" + std::string(v) + "'";
    width = w;
    height = h;
    return {};
  });
  cl.AddFlag("--headless", "run without a window or sound device, 1/30 s per frame, as fast as possible",
             [this] { headless = true; });
  cl.AddValue("--frames", "N", "stop after N frames", [this](std::string_view v) -> std::string {
    // Zero is refused because a frames value of 0 already means running until closed.
    return ParseWhole(v, 1, 1 << 30, frames) ? "" : "expected a positive whole number, got '" + std::string(v) + "'";
  });
  cl.AddValue("--screenshot", "FILE", "save the last frame as a BMP image", [this](std::string_view v) -> std::string {
    if (v.empty()) return "expected a file name";
    std::string lower(v);
    // Only the copy used for the comparison is lowered; the name is stored as typed, so "Shot.BMP"
    // is accepted and keeps its capitals. The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!lower.ends_with(".bmp")) return "screenshots are BMP images: give a name ending in .bmp, got '" + std::string(v) + "'";
    screenshot = v;
    return {};
  });
  cl.AddValue("--data-dir", "DIR", "keep the profile and preferences in DIR", NameInto(dataDir, "expected a folder"));
  cl.AddValue("--assets", "DIR", "read the level files and tunables from DIR (also TOWERHOLD_ASSETS)",
              NameInto(assetDir, "expected a folder"));
  cl.AddValue("--click", "FRAME:X,Y", "click the mouse at pixel X,Y on frame FRAME (for tests; repeatable)",
              [this](std::string_view v) -> std::string { return clicks.Add(v); });
  cl.AddFlag("--print-frames", "print \"frame N\" after each frame the window shows (for tests that drive it from outside)",
             [this] { printFrames = true; });
  cl.AddFlag("--demo", "show the engine's demo scene", [this] { demo = true; });
  cl.AddValue("--level", "N", "start regular level N (0-based) directly", [this](std::string_view v) -> std::string {
    // This only bounds the number's form. Whether the game has such a level depends on the
    // device's content, which App checks once that is loaded.
    return ParseWhole(v, 0, 9999, level) ? "" : "expected a level number from 0, got '" + std::string(v) + "'";
  });
  cl.AddValue("--tutorial", "N", "start tutorial N (0-based) directly", [this](std::string_view v) -> std::string {
    return ParseWhole(v, 0, 99, tutorial) ? "" : "expected a tutorial number from 0, got '" + std::string(v) + "'";
  });
  cl.AddValue("--level-file", "PATH", "play the level file PATH as level 1 (with --tutorial N: as tutorial N, under its script)", NameInto(levelFile, "expected a file"));
  cl.AddValue("--device", "phone|tablet", "lay the battle out for a phone (1080x1920) or a tablet (1536x2048)",
              [this](std::string_view v) -> std::string {
                if (v != "phone" && v != "tablet") return "expected phone or tablet, got '" + std::string(v) + "'";
                device = v;
                return {};
              });
  cl.AddValue("--seconds", "S", "play S game seconds after the countdown (default 120); in a window, only with --input",
              [this](std::string_view v) -> std::string {
                double s = 0.0;
                const auto [end, ec] = compat::FromChars(v.data(), v.data() + v.size(), s);
                // Written as !(s > 0.0) rather than s <= 0.0 so that NaN, which fails every
                // comparison, is refused too.
                if (ec != std::errc() || end != v.data() + v.size() || !(s > 0.0) || s > 86400.0)
                  return "expected a number of seconds above 0, got '" + std::string(v) + "'";
                seconds = s;
                return {};
              });
  cl.AddValue("--input", "FILE", "play the pointer gestures of FILE (headless, or replayed in the window)",
              NameInto(input, "expected a file"));
  cl.AddValue("--state-out", "FILE", "write the final state as JSON to FILE (headless default: standard output)",
              NameInto(stateOut, "expected a file"));
  cl.AddValue("--seed", "N", "fix every random generator's seed (the clock's tick count)", [this](std::string_view v) -> std::string {
    long long n = 0;
    const auto [end, ec] = compat::FromChars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 0) return "expected a whole number >= 0, got '" + std::string(v) + "'";
    // Held in an optional, so a seed of 0 counts as given and still fixes the clock.
    seed = n;
    return {};
  });
  cl.AddFlag("--debug-grid", "draw the navigation grid's unwalkable cells and the last paths over the battle",
             [this] { debugGrid = true; });
  cl.AddValue("--ai", "both", "headless: the computer plays both sides (for balancing levels)", [this](std::string_view v) -> std::string {
    if (v != "both") return "expected both, got '" + std::string(v) + "'";
    aiBoth = true;
    return {};
  });
  cl.AddFlag("--from-start", "headless: start where a player starts (start-up, the start screen) and let --input drive the menu and battles",
             [this] { fromStart = true; });
  cl.AddFlag("--check-levels", "validate every shipped level file and the tunables, then exit", [this] { checkLevels = true; });
  // The cloud options are declared by CloudSettings and only collected here, in the order given: a
  // flag by its name, an option with a value joined again as name=value. The name is captured by
  // copy because the handlers run after this loop, when the option may no longer exist.
  for (const auto& option : CloudSettings::CommandLineOptions()) {
    if (option.metavar.empty()) {
      cl.AddFlag(option.name, option.help, [this, name = option.name] { cloudArgs.push_back(name); });
    } else {
      cl.AddValue(option.name, option.metavar, option.help, [this, name = option.name](std::string_view v) -> std::string {
        cloudArgs.push_back(name + "=" + std::string(v));
        return {};
      });
    }
  }
  cl.AddFlag("--help", "show this help", [this] { help = true; });
}

std::string AppOptions::Conflicts() const {
  // The first conflict found is the one reported, so --from-start with --level and no --headless
  // asks for --headless first.
  if (fromStart && !headless) return "--from-start runs headless: add --headless";
  if (fromStart && battle()) return "--from-start starts at the start screen: leave out --level, --tutorial and --level-file";
  return {};
}
