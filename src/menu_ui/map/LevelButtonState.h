#pragma once
#include <array>

// A map button's state, worked out from the level reached, the number of levels and the star lists:
//   i > reached, or i past the last level -> locked (incomplete flag, no stars, press disabled)
//   i == reached                          -> current (incomplete flag, no stars, press enabled)
//   otherwise                             -> done (complete flag, the stars won, press enabled)
// where i is the level's index (its number - 1).
struct LevelButtonState {
  enum class Kind { Locked, Current, Done };

  Kind kind = Kind::Locked;
  std::array<bool, 3> stars{};  // shown stars (done levels only)

  bool enabled() const { return kind != Kind::Locked; }
  bool complete() const { return kind == Kind::Done; }
  static const char* Name(Kind kind);

  // From the game resources and the game flow's number of levels.
  static LevelButtonState For(int levelNo);
};
