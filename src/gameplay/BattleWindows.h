#pragma once

// The overlay windows as the battle sees them. UIManager (menu_ui/, a layer above) owns them and
// registers itself as `Current` while it lives, so that the HUD can open the settings and the battle
// can open its end window without including the menu. UIManager::UILocked still names the lock.
class BattleWindows {
 public:
  // Defined in BattleWindows.cpp rather than inline, so that every program that reads them also
  // links the reset that clears them for each new World.
  static BattleWindows* Current;
  static bool UILocked;  // the in-battle upgrade wheel's lock

  virtual ~BattleWindows() = default;

  virtual void OpenSettings() = 0;
  virtual void PauseButtonClicked() = 0;
  virtual void CloseSettings() = 0;
  // levelNo is the battle's level index, -1 for a tutorial.
  virtual void OpenEndGamePannel(bool win, int wonCoins, int levelNo) = 0;
  virtual void UpdateStats() = 0;
};
