#pragma once
#include <nlohmann/json.hpp>
#include <string>

// What the player sees of the menu, for the runner's state: which screen is up and, in the menu, the
// open view, the open windows and every level button as it is shown.
namespace MenuState {
// "start" (the start screen with Play), "loading" (the loading screen during a move), "menu",
// "battle" or "tutorial".
std::string Scene();
// openPanel (0 shop, 1 castle, 2 map), transitioning, windows (the open ones by name), uiOpen,
// endGame (the end-of-battle window's panel and shown buttons) and levels (levelNo, kind, state, stars).
nlohmann::json Json();
// The menu tutorial: started, step (its name), prompt (the shown prompt's name, or "none"), and the
// enabled flags of the six buildings and the three tabs.
nlohmann::json Tutorial();
}  // namespace MenuState
