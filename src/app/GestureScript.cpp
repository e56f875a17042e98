/*
 * Reads a gesture script into a list of gestures in time order. Load fetches the text within a
 * size limit and hands it to Parse, which splits each line into words, picks the form from the
 * second word and the word count, and checks every number before storing the gesture. The first
 * bad line ends the parse and empties the list, so a script is taken whole or not at all.
 */
#include "app/GestureScript.h"
#include "platform/core/Compat.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/PrintableText.h"
#include "platform/storage/AtomicFile.h"

namespace {
// The whole word must be the number: "1.5s" stops at the 's' and fails. Infinities and NaN are
// turned away, since a time or position could not be compared or used with them.
bool ParseDouble(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = compat::FromChars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of the file as a message shows it: quoted, its control bytes escaped.
std::string Shown(const std::string& word) { return "'" + PrintableText::Of(word, 60) + "'"; }

// "3.5" fails, because reading stops at the point before the end of the word.
bool ParseInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = compat::FromChars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

bool GestureScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  gestures_.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double lastTime = 0.0;
  // Returns false so that callers can end with `return fail(...)`. It reads `number` by reference,
  // so the message names the line being parsed.
  auto fail = [&](const std::string& reason) {
    error = fileName + ":" + std::to_string(number) + ": " + reason;
    gestures_.clear();
    return false;
  };
  while (std::getline(lines, line)) {
    // Counted before blank lines and '#' lines are skipped, so messages and warnings match the
    // line numbers an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') continue;
    // A click is recognised at any length so that a name with spaces gets its own message. A clock
    // line must have exactly three words; otherwise it falls to the general check below.
    const bool click = words.size() > 1 && words[1] == "click";
    const bool clock = words.size() == 3 && words[1] == "clock";
    if (click && words.size() != 3) return fail("expected 'T click NAME', one button name without spaces");
    if (!click && !clock && words.size() != 4)
      return fail("expected 'T press|move|release X Y', 'T press|move|release tower ID' or 'T click NAME'");
    Gesture g;
    g.line = number;
    if (!ParseDouble(words[0], g.time) || g.time < 0.0) return fail("time " + Shown(words[0]) + " is not a number of seconds >= 0");
    // Equal times are fine and play in file order. An earlier time is refused because the player
    // stops at the first gesture not yet due, and one out of order behind it would play late.
    if (g.time < lastTime) return fail("time " + PrintableText::Of(words[0], 60) + " is earlier than the line before");
    lastTime = g.time;
    if (click) {
      g.action = Action::Click;
      g.button = words[2];
      gestures_.push_back(g);
      continue;
    }
    if (clock) {
      const char sign = words[2][0];
      // The sign is required and read apart from the number. "-30" parses 30, which is negated
      // below; "+-5" leaves -5 after the sign and is refused by the test for negatives.
      if ((sign != '+' && sign != '-') || !ParseDouble(words[2].substr(1), g.clockSeconds) || g.clockSeconds < 0.0)
        return fail("clock change " + Shown(words[2]) + " is not +S or -S seconds");
      if (sign == '-') g.clockSeconds = -g.clockSeconds;
      g.action = Action::Clock;
      gestures_.push_back(g);
      continue;
    }
    std::string action = words[1];
    constexpr std::string_view kRight = "-right";
    // "press-right" loses 6 of its 11 characters and becomes "press". The size test leaves a bare
    // "-right" whole, so it ends as an unknown action.
    if (action.size() > kRight.size() && action.ends_with(kRight)) {
      g.rightButton = true;
      action.resize(action.size() - kRight.size());
    }
    if (action == "press") {
      g.action = Action::Press;
    } else if (action == "move") {
      g.action = Action::Move;
    } else if (action == "release") {
      g.action = Action::Release;
    } else {
      return fail("unknown action " + Shown(words[1]) + " (press, move, release, their -right forms, or click)");
    }
    // Only the id is stored; whether such a tower exists is found out when the gesture plays.
    if (words[2] == "tower") {
      int id = 0;
      if (!ParseInt(words[3], id) || id < 0) return fail("tower id " + Shown(words[3]) + " is not a whole number >= 0");
      g.towerId = id;
    } else {
      double x = 0.0, y = 0.0;
      if (!ParseDouble(words[2], x) || !ParseDouble(words[3], y))
        return fail("position " + Shown(words[2] + " " + words[3]) + " is not two numbers");
      g.position = {static_cast<float>(x), static_cast<float>(y)};
    }
    gestures_.push_back(g);
  }
  return true;
}

bool GestureScript::Load(const std::string& path, std::string& error) {
  // A folder opens as a stream on this system and reads as nothing: it is no gesture file either. A
  // device that never ends (/dev/zero) is cut off at the size limit.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": cannot read the gesture file (missing, a folder, or no permission)";
    return false;
  }
  bool tooLarge = false;
  // No text means either too large or unreadable, and `tooLarge` tells which. The limit, 4u << 20,
  // is 4,194,304 bytes.
  const std::optional<std::string> text = AtomicFile::ReadLimited(path, kMaxFileBytes, tooLarge);
  if (!text) {
    error = path + (tooLarge ? ": the gesture file is larger than " + std::to_string(kMaxFileBytes) + " bytes"
                             : ": cannot read the gesture file (missing, a folder, or no permission)");
    return false;
  }
  // The path serves as the file name in "FILE:LINE: reason" messages.
  return Parse(*text, path, error);
}
