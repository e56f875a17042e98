#pragma once

class MenuUIController;
class UIManager;
class World;

// The menu tutorial's overlay, drawn over the menu and its windows: one prompt per step, each a short
// panel of text and, where the player is to press something, a dimmed screen with a hole cut over it
// (the barracks, the upgrade window's Buy, the map tab, the current level's button). Wired to the
// menu controller as the scene would wire it.
class MenuTutorialView {
 public:
  // After the menu and the castle's windows are built.
  static void Build(World& world, MenuUIController& menu, UIManager& ui);
};
