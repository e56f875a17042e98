#pragma once
#include "gameplay/BattleWindows.h"
#include "menu_ui/BuildingType.h"
#include "menu_ui/StatBarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Button;
class Image;
class MenuParticleController;
class ParticleEffect;
class SettingsController;
class Slider;
class Text;

// The one owner of the overlay windows, in the menu and in battle: the settings, the not-enough-gold
// and not-enough-crystals windows, the end-of-battle window and the building windows; and the stat bar.
// A window is open from its open operation until its closing routine has hidden it (0.33 s after the
// close was asked for, the time of its "Close" animation).
class UIManager : public Component, public BattleWindows {
 public:
  // Whether some overlay window is open, worked out from the windows' own flags so that it can never
  // disagree with them. Reads as a bool: `if (UIManager::UIOpen)`.
  struct OpenWindows {
    operator bool() const;  // NOLINT(google-explicit-constructor): read like the flag it replaces
  };

  static inline UIManager* Instance = nullptr;
  static inline const OpenWindows UIOpen{};

  static inline Event secondPassed;
  static inline Event buildingUpgradeOpened;
  static inline Event buildingUpgradeClosed;
  static inline Event buildingUpgraded;

  static constexpr float kCloseTime = 0.33f;  // seconds of a window's "Close" animation

  // --- set with the scene ------------------------------------------------------------------------
  // The settings window: the container shows a dimmer (child 0) and the window (child 1), whose
  // animator plays the closing.
  Ref<GameObject> SettingsContainer;
  Ref<SettingsController> Settings;
  Ref<Button> HomeButton, ResetButton, SkipButton, MusicButton, SoundButton;
  Ref<Slider> MusicSlider, SoundSlider;
  Ref<GameObject> BuildingNEGContainer, BuildingNEGDimm;  // not enough gold
  Ref<GameObject> BuildingNECContainer, BuildingNECDimm;  // not enough crystals
  // The end-of-battle window. The victory panel's child 1 is the coins won (its child 0 the number).
  Ref<GameObject> VictoryPanel, DefeatPanel, EndGameDimm;
  Ref<GameObject> WinGameButtons;           // next level, retry, menu
  Ref<GameObject> WinGameButtonsLastLevel;  // retry, menu
  Ref<GameObject> LoseGameButtons;          // retry, menu
  Ref<GameObject> TutEndButtons;            // continue to the menu
  Ref<ParticleEffect> WinCoinsParticles;
  // The stat bar.
  Ref<GameObject> CoinContainer, CrystalContainer;
  // The building upgrade window (its child 1 holds the MenuUpgradePanel) and the info window over its
  // dimmer.
  Ref<GameObject> BuildingUpgradeContainer, BuildingInfoContainer, BuildingUpgradeDimm;
  // The dust clouds over the two buildings with timed upgrades, and their celebrations.
  Ref<GameObject> BarracsUpgradeDust, ArcherTowerUpgradeDust;
  Ref<MenuParticleController> BarracsParticleFx, ArcherTowerParticleFx;
  // The speed-up window (its child 1 plays the closing) over its dimmer.
  Ref<GameObject> BuildingSpeedUpContainer, BuildingSpeedUpDimm;
  Ref<GameObject> BuildingSpeedUpBarracsImage, BuildingSpeedUpArcherImage;
  Ref<Text> BuildingSpeedUpCostText;
  // The stat bar's background and its colours over the menu and over a battle.
  Ref<Image> StatBarBackground;
  Color statBarMenuColor = Color::White();
  Color statBarGameColor = Color::White();

  // --- run-time state ----------------------------------------------------------------------------
  bool settingsOpen = false;
  bool buildingUpgradeOpen = false;
  bool buildingInfoOpen = false;
  bool negOpen = false;
  bool necOpen = false;
  bool speedUpOpen = false;
  bool endGameOpen = false;  // from OpenEndGamePannel to CloseEndGamePannels
  BuildingType selectedBuilding = BuildingType::GoldMine;

  void Awake() override;
  // Starts the one-second loop: it completes the timed upgrades that are due, then raises secondPassed (the
  // stat bar and the castle's timers follow it).
  void Start() override;
  void OnDestroy() override;

  // --- settings ----------------------------------------------------------------------------------
  // In battle the countdown, when it runs, stands still while the settings are open.
  void OpenSettings() override;
  // In a running battle (not its countdown, which the settings pause themselves): pause, then open.
  void PauseButtonClicked() override;
  // Closing resumes only what the opening paused: a pause of a tutorial's message, of the HUD's pause
  // control, of a reset or of the end of the battle belongs to its owner and stays.
  void CloseSettings() override;
  void SoundClicked();
  void MusicClicked();
  void UpdateSoundLevel();
  void UpdateMusicLevel();
  void ResetClicked();
  // Ends the battle as won (test builds); nothing once the battle is over.
  void SkipClicked();
  void GoToMenu();

  // --- not enough gold / crystals ------------------------------------------------------------------
  void OpenNEG();
  void OpenNEC();
  void CloseNEG();
  void CloseNEC();
  void UpgradeDimmClicked();
  void CloseAllOpenWindows();

  // --- end of battle -----------------------------------------------------------------------------
  // levelNo is the battle's level index, -1 for a tutorial.
  void OpenEndGamePannel(bool win, int wonCoins, int levelNo) override;
  void CloseEndGamePannels();

  // --- stat bar ----------------------------------------------------------------------------------
  void UpdateStats() override;
  void UpdateStatBarColor(StatBarColor color);

  // --- castle buildings and their timed upgrades -------------------------------------------------
  void OpenBuildingUpgrade(BuildingType type);
  void CloseBuildingUpgrade();
  void OpenBuildingInfo();
  void CloseBuildingInfo();
  void StartUpgrade(BuildingType type);
  void CheckUpgradesFinished();
  void SetUpBuildingUpgrades();
  void OpenSpeedUpUpgrade();
  void TrySpeedUp();
  void CloseSpeedUpUpgrade();

 private:
  Routine CloseSettingsCRTN();
  // The not-enough windows: shown with their dimmers, and closed after their animation.
  static void OpenNotice(const Ref<GameObject>& window, const Ref<GameObject>& dimmer, bool& open);
  Routine CloseNoticeCRTN(Ref<GameObject> window, Ref<GameObject> dimmer, bool UIManager::*open);
  Routine OpenEndGamePannelCRTN(bool win, int wonCoins, int levelNo);
  Routine CloseBuildingUpgradeCRTN();
  Routine CloseBuildingInfoCRTN();
  Routine CloseSpeedUpUpgradeCRTN();
  Routine SecondPassedCRTN();
  // Completes one building's upgrade if it is due; true when something changed that needs saving.
  bool CheckUpgradeFinished(BuildingType type, const Ref<GameObject>& dust, const Ref<MenuParticleController>& fx,
                            const char* sound);
  bool speedUpClosing_ = false;  // the speed-up window's closing routine is running
  RoutineHandle endGameRoutine_{};
  bool settingsPausedBattle_ = false;
  bool settingsPausedCountdown_ = false;
};
