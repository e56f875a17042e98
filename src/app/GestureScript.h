#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// Pointer gestures for the headless battle runner, one a line:
//   T press X Y | T move X Y | T release X Y
// T is in game seconds since the battle was first unpaused; X Y are world coordinates, or
// `tower ID` for the current position of the tower with that id. Blank lines and lines starting
// with '#' are skipped.
class GestureScript {
 public:
  enum class Action { Press, Move, Release };
  struct Gesture {
    double time = 0.0;
    Action action = Action::Press;
    std::optional<int> towerId;  // when set, the position is that tower's
    Vec2 position{};
    int line = 0;
  };

  // Parses the text; on the first bad line returns false and fills `error` with "FILE:LINE: reason".
  bool Parse(const std::string& text, const std::string& fileName, std::string& error);
  // No real script comes near this; a larger file (or one that never ends) is refused.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  bool Load(const std::string& path, std::string& error);

  const std::vector<Gesture>& gestures() const { return gestures_; }

 private:
  std::vector<Gesture> gestures_;
};
