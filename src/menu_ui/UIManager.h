#pragma once
#include "menu_ui/StatBarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Image;
class Text;

// The menu's windows and the stat bar. The battle opens the end-of-battle window through it.
class UIManager : public Component {
 public:
  static inline UIManager* Instance = nullptr;
  static inline bool UILocked = false;
  static inline bool UIOpen = false;  // some overlay window is open

  // The settings window: shown while open; its child 1 is the window itself, whose animator (if it has
  // one) plays the closing.
  Ref<GameObject> SettingsContainer;
  bool settingsOpen = false;

  // The end-of-battle window: a dimmer, the result line and one group of follow-up buttons.
  Ref<GameObject> EndGameDimm;
  Ref<Text> EndGameText;
  Ref<GameObject> WinGameButtons;           // next level, retry, menu
  Ref<GameObject> WinGameButtonsLastLevel;  // retry, menu
  Ref<GameObject> LoseGameButtons;          // retry, menu
  Ref<GameObject> TutEndButtons;            // continue to the menu

  // The stat bar's background and its two colours.
  Ref<Image> StatBarBackground;
  Color statBarMenuColor = Color::White();
  Color statBarGameColor = Color::White();

  void Awake() override;
  void OnDestroy() override;

  // In battle the countdown, when it runs, stands still while the settings are open.
  void OpenSettings();
  // Pauses a running battle (not its countdown, which the settings pause themselves), then opens them.
  void PauseButtonClicked();
  // Closing resumes only what the opening paused: a pause of a tutorial's message, of the HUD's pause
  // control, of a reset or of the end of the battle belongs to its owner and stays.
  void CloseSettings();
  void UpdateStats();
  void UpdateStatBarColor(StatBarColor color);
  void OpenEndGamePannel(bool win, int coins, int levelNo);
  void CloseEndGamePannels();

 private:
  Routine CloseSettingsCRTN();
  bool settingsPausedBattle_ = false;
  bool settingsPausedCountdown_ = false;
};
