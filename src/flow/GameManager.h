#pragma once
#include <string>

#include "helpers/DeviceTypeChecker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/AsyncOperation.h"
#include "services/GameFlow.h"

class Animator;
class Text;

// The game flow: start-up, the Play button, and every move between the menu, battles and tutorials,
// each behind the loading screen and a full-screen fade.
class GameManager : public Component, public GameFlow {
 public:
  static inline GameManager* Instance = nullptr;

  static constexpr const char* kGameplayScene = "Gameplay";
  static constexpr const char* kMainMenuScene = "MainMenu";

  // --- set with the scene ----------------------------------------------------------------------
  Ref<GameObject> LoadingScreenGC;
  Ref<Animator> Dimm;
  Ref<GameObject> PlayButton;
  Ref<GameObject> MenuContainer;
  Ref<GameObject> DockBar;
  Ref<Text> debugText;

  bool AnimRunning = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- buttons and callers ----------------------------------------------------------------------
  void PlayButtonClicked();
  void LoadGameplayAtLevel(int level) override;
  void GoToNextLevel();
  void RetryLevel();
  void GoToMenu() override;
  void LoadMainMenu();
  void UpdateStatBar();
  void CoinsClicked();
  void CrystalsClicked();
  void Debug(const std::string& text) override;
  void FadeOutListener();
  void FadeInListener();

  // --- steps of the transitions ------------------------------------------------------------------
  void ShowMenu();
  void HideMenu();
  void TurnOnLoadingScreen();
  void TurnOffLoadingScreen();
  void FadeOut();
  void FadeIn();
  void HideEndGameScreen();

 private:
  bool restarting_ = false;

  Routine StartUpCRTN();
  Routine CloseLoadingScreen();
  Routine ShowMenuFromFadeCRTN();
  Routine WaitForMenuTutCRTN();
  Routine LoadGameplayAtLevelCoroutine(int level);
  Routine LoadTutAtCRTN(int tutNo);
  Routine GoToNextLevelCRTN();
  Routine RetryLevelCRTN();
  Routine GoToMenuCRTN();
  Routine LoadMainMenuCoroutine();
  // The end of the next-level and retry transitions, once the new level is ready.
  Routine RevealLevelCRTN();
  // The loading bar follows an operation until it is done, then stands full.
  Routine FollowProgress(AsyncOperation operation);
  // Puts the loading screen up over the menu and starts loading the battle scene behind it.
  AsyncOperation StartGameplaySceneLoad();
  void ShowLoadingBar(bool shown);
  void PlaySwordGlow();

  Event::Token fadedOutToken_ = 0;
  Event::Token fadedInToken_ = 0;
  RoutineHandle closingRoutine_{};
  int fadeOutCount_ = 0;         // fade-outs finished so far
  int levelAfterTutorial_ = 0;   // the regular level a tutorial was played before
  bool tutorialLoading_ = false;  // a tutorial load has not yet taken the loading screen down
};
