#pragma once

class GameObject;
class UIManager;

// The castle's windows on the UI manager's canvas: the building upgrade window with its panel, the
// building info window and the speed-up window, each over its dimmer, wired to the UI manager.
class CastleWindowsView {
 public:
  static void Build(GameObject& ui, UIManager& manager);
};
