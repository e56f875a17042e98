#pragma once

class GameObject;
class UIManager;

// The looks of the UI manager's windows on its overlay, besides the settings: the not-enough-gold and
// not-enough-crystals windows, each over its own dimmer, and the end-of-battle window (the dimmer, the
// victory panel with its stars and the coins won, the defeat panel, the coin burst and the four groups
// of follow-up buttons). All hidden until the UI manager opens them.
class MenuWindowsView {
 public:
  static void BuildNotEnoughWindows(GameObject& overlay, UIManager& manager);
  static void BuildEndGameWindow(GameObject& overlay, UIManager& manager);
};
