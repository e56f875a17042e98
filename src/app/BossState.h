#pragma once
#include <nlohmann/json.hpp>

class GameplayManager;

// The boss side of the headless runner's final state, on boss levels only: each boss's health, the
// troll's phase and target, the boulder and the danger zone while they are out, and the gremlins alive.
class BossState {
 public:
  // Adds "bosses", "troll" and "gremlins" to `state` when the level is a boss level.
  static void AddTo(nlohmann::json& state, const GameplayManager& gm);
};
