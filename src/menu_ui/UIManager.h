#pragma once
#include "menu_ui/BuildingType.h"
#include "menu_ui/StatBarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Image;
class MenuParticleController;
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

  void OpenSettings();
  // Pauses a running battle (not its countdown, which the settings pause themselves), then opens them.
  void PauseButtonClicked();
  void CloseSettings();
  void UpdateStats();
  void UpdateStatBarColor(StatBarColor color);
  void OpenEndGamePannel(bool win, int coins, int levelNo);
  void CloseEndGamePannels();

  // --- castle buildings and their timed upgrades ---------------------------------------------------
  static inline Event secondPassed;
  static inline Event buildingUpgraded;
  static inline Event buildingUpgradeOpened;
  static inline Event buildingUpgradeClosed;

  // The upgrade window (its child 1 holds the MenuUpgradePanel) and the info window over a dimmer.
  Ref<GameObject> BuildingUpgradeContainer;
  Ref<GameObject> BuildingInfoContainer;
  Ref<GameObject> BuildingUpgradeDimm;
  BuildingType selectedBuilding = BuildingType::GoldMine;
  bool buildingUpgradeOpen = false;
  bool buildingInfoOpen = false;

  // The dust clouds over the two buildings with timed upgrades, and their celebrations.
  Ref<GameObject> BarracsUpgradeDust;
  Ref<GameObject> ArcherTowerUpgradeDust;
  Ref<MenuParticleController> BarracsParticleFx;
  Ref<MenuParticleController> ArcherTowerParticleFx;

  // The speed-up window (its child 1 plays the closing) over its dimmer.
  Ref<GameObject> BuildingSpeedUpContainer;
  Ref<GameObject> BuildingSpeedUpDimm;
  Ref<GameObject> BuildingSpeedUpBarracsImage;
  Ref<GameObject> BuildingSpeedUpArcherImage;
  Ref<Text> BuildingSpeedUpCostText;
  bool speedUpOpen = false;

  // The not-enough-gold and not-enough-crystals windows over their dimmers.
  Ref<GameObject> BuildingNEGContainer;
  Ref<GameObject> BuildingNEGDimm;
  Ref<GameObject> BuildingNECContainer;
  Ref<GameObject> BuildingNECDimm;
  bool negOpen = false;
  bool necOpen = false;

  void Start() override;

  void OpenBuildingUpgrade(BuildingType type);
  void CloseBuildingUpgrade();
  void OpenBuildingInfo();
  void CloseBuildingInfo();
  void OpenNEG();
  void OpenNEC();
  void CloseNEG();
  void CloseNEC();
  void CloseAllOpenWindows();

  void StartUpgrade(BuildingType type);
  void CheckUpgradesFinished();
  void SetUpBuildingUpgrades();
  void OpenSpeedUpUpgrade();
  void TrySpeedUp();
  void CloseSpeedUpUpgrade();

 private:
  Routine CloseSettingsCRTN();
  Routine CloseBuildingUpgradeCRTN();
  Routine CloseBuildingInfoCRTN();
  Routine CloseNEGCRTN();
  Routine CloseNECCRTN();
  Routine CloseSpeedUpUpgradeCRTN();
  Routine SecondPassedCRTN();
  // Completes one building's upgrade if it is due; true when something changed that needs saving.
  bool CheckUpgradeFinished(BuildingType type, const Ref<GameObject>& dust, const Ref<MenuParticleController>& fx,
                            const char* sound);

  bool speedUpClosing_ = false;  // the speed-up window's closing routine is running
};
