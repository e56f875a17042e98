#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// Pointer gestures for the headless battle runner, one a line:
//   T press X Y | T move X Y | T release X Y | T click NAME | T clock +S | T clock -S
// (press-right, move-right and release-right: the same with the right mouse button)
// T is in game seconds since the battle was first unpaused; X Y are world coordinates, or
// `tower ID` for the current position of the tower with that id; NAME names a UI button (`next`
// presses the shown "NextButton"); `clock` sets the device clock S seconds forward (+) or back (-).
// Blank lines and lines starting with '#' are skipped.
class GestureScript {
 public:
  enum class Action { Press, Move, Release, Click, Clock };
  struct Gesture {
    double time = 0.0;
    Action action = Action::Press;
    std::optional<int> towerId;  // when set, the position is that tower's
    Vec2 position{};
    bool rightButton = false;   // the right mouse button instead of the left
    std::string button;         // Click: the button's name
    double clockSeconds = 0.0;  // Clock: how far the device clock moves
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
