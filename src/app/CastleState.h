#pragma once
#include <nlohmann/json.hpp>

// The castle as the headless runner reports it: each building's `type`, `level`, `upgrading` and
// `secondsToUnlock` (whole seconds left of a running upgrade, else 0); null before the game state is
// ready.
class CastleState {
 public:
  static nlohmann::json Buildings();
};
