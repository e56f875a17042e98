#pragma once

class GameObject;
class MenuUIController;
class UIManager;

// The castle view of the menu: the keep and the six buildings on their plots, each with its pictures
// per level, the dust clouds of the two timed upgrades with their countdowns and skip buttons, and
// the celebrations; wired to the menu controller and the UI manager as the scene would wire them.
class CastleView {
 public:
  // Fills the menu's castle view.
  static void Build(GameObject& view, MenuUIController& menu, UIManager& ui);
};
