// The transitions of the game flow: loading a battle or a tutorial, the next level, a retry, the way
// back to the menu and the main-menu scene load.
#include "services/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "tutorials/TutorialRoad.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
bool LevelReady() { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; }

void SetStatBarColor(StatBarColor color) {
  if (UIManager::Instance) UIManager::Instance->UpdateStatBarColor(color);
}

void SetLoadingBarFill(float amount) {
  LoadingScreen* screen = LoadingScreen::Instance;
  if (!screen || !screen->LoadingBarFill) return;
  if (auto* image = screen->LoadingBarFill->GetComponent<Image>()) image->fillAmount = amount;
}
}  // namespace

void GameManager::ShowLoadingBar(bool shown) {
  if (LoadingScreen::Instance && LoadingScreen::Instance->LoadingBar) LoadingScreen::Instance->LoadingBar->SetActive(shown);
}

void GameManager::PlaySwordGlow() {
  if (LoadingScreen::Instance) LoadingScreen::Instance->SwordGlow();
}

Routine GameManager::FollowProgress(AsyncOperation operation) {
  while (operation.progress() < 1.0f) {
    SetLoadingBarFill(operation.progress());
    co_await WaitForEndOfFrame();
  }
  SetLoadingBarFill(1.0f);
}

AsyncOperation GameManager::StartGameplaySceneLoad() {
  TurnOnLoadingScreen();
  const AsyncOperation load = SceneManager::LoadSceneAsync(kGameplayScene, LoadSceneMode::Additive);
  ShowLoadingBar(true);
  HideMenu();
  return load;
}

Routine GameManager::LoadGameplayAtLevelCoroutine(int level) {
  co_await FollowProgress(StartGameplaySceneLoad());
  PlaySwordGlow();
  SetStatBarColor(StatBarColor::GAME);
  if (GameplayManager::Instance) GameplayManager::Instance->LoadLevel(level);
  co_await WaitForSeconds(0.8f);
  ShowLoadingBar(false);
  FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  co_await WaitUntil(LevelReady);
  TurnOffLoadingScreen();
  FadeIn();
  if (AudioManager::Instance) AudioManager::Instance->PlayGameplayMusic();
  co_await WaitWhile([] { return fadedOut; });
}

// The tutorial is loaded from Play, whose closing of the loading screen brings the fade. A scene load
// that outlasts that fade would leave this routine waiting for a fade-out that never comes: when the
// closing's fade-out has already been and gone, the tutorial fades out and in by itself. Until the
// tutorial is in place the loading screen stays up, so the battle waits behind it.
Routine GameManager::LoadTutAtCRTN(int tutNo) {
  tutorialLoading_ = true;
  const int fadeOutsBefore = fadeOutCount_;
  co_await FollowProgress(StartGameplaySceneLoad());
  PlaySwordGlow();
  SetStatBarColor(StatBarColor::GAME);
  if (GameplayManager::Instance) GameplayManager::Instance->LoadTutorial(tutNo);
  co_await WaitForSeconds(0.8f);
  ShowLoadingBar(false);
  const bool ownFade = fadeOutCount_ > fadeOutsBefore || !IsRoutineRunning(closingRoutine_);
  if (ownFade) FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  co_await WaitUntil(LevelReady);
  tutorialLoading_ = false;
  TurnOffLoadingScreen();
  if (ownFade) FadeIn();
  if (AudioManager::Instance) AudioManager::Instance->PlayGameplayMusic();
  co_await WaitWhile([] { return fadedOut; });
}

Routine GameManager::GoToNextLevelCRTN() {
  TurnOnLoadingScreen();
  HideEndGameScreen();
  if (GameplayManager* gm = GameplayManager::Instance; gm && gm->tutorialLevel) {
    // After a tutorial the road goes on to the next tutorial due, or to the level it was played before.
    const int tutorial = TutorialRoad::Due();
    gm->ClearLevel();
    if (tutorial != TutorialRoad::kNone) {
      gm->LoadTutorial(tutorial);
    } else {
      gm->LoadLevel(levelAfterTutorial_);
    }
  } else if (gm) {
    gm->LoadNextLevel();
  }
  co_await WaitUntil(LevelReady);
  // The next level may be a boss level, with a battle track of its own.
  if (AudioManager::Instance) AudioManager::Instance->PlayGameplayMusic();
  co_await RevealLevelCRTN();
}

Routine GameManager::RetryLevelCRTN() {
  TurnOnLoadingScreen();
  HideEndGameScreen();
  retryLevel = true;
  if (GameplayManager::Instance) GameplayManager::Instance->ResetLevel();
  co_await WaitUntil(LevelReady);
  co_await RevealLevelCRTN();
}

Routine GameManager::RevealLevelCRTN() {
  if (GameplayManager::Instance) GameplayManager::Instance->Pause(true);
  PlaySwordGlow();
  co_await WaitUntil([] { return LoadingScreen::Instance && LoadingScreen::Instance->swordGlowFinished; });
  FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  TurnOffLoadingScreen();
  FadeIn();
  co_await WaitWhile([] { return fadedOut; });
}

void GameManager::GoToMenu() {
  const int levelNo = GameplayManager::Instance ? GameplayManager::Instance->levelNo : 0;
  FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(levelNo + 1) + "_home", LogType::Regular_Or_Ftu,
                                             Suffix::_click, false);
  returnToMenu.Invoke();
  if (AudioManager::Instance) {
    AudioManager::Instance->StopSfx();
    AudioManager::Instance->UndimmMusic();
    AudioManager::Instance->PlayMenuMusic();
  }
  StartRoutine(GoToMenuCRTN());
}

Routine GameManager::GoToMenuCRTN() {
  FirebaseAnalyticsEvents::LogDependentEvent("loading_screen_start", LogType::Regular_Or_Ftu, Suffix::_imp, false);
  TurnOnLoadingScreen();
  HideEndGameScreen();
  const AsyncOperation unload = SceneManager::UnloadSceneAsync(kGameplayScene);
  ShowLoadingBar(true);
  ShowMenu();
  co_await WaitForEndOfFrame();
  co_await FollowProgress(unload);
  PlaySwordGlow();
  co_await WaitForSeconds(0.8f);
  ShowLoadingBar(false);
  FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  SetStatBarColor(StatBarColor::MENU);
  UpdateStatBar();
  if (UIManager::Instance) UIManager::Instance->CheckUpgradesFinished();
  if (MenuUIController::Instance) MenuUIController::Instance->SetUpBuildings();
  TurnOffLoadingScreen();
  FadeIn();
  co_await WaitWhile([] { return fadedOut; });
  FirebaseAnalyticsEvents::LogDependentEvent("loading_screen_end", LogType::Regular_Or_Ftu, Suffix::_imp, false);
  Debug(std::to_string(SceneManager::sceneCount()));
}

Routine GameManager::LoadMainMenuCoroutine() {
  if (!loadingScreenActive) TurnOnLoadingScreen();
  const AsyncOperation load = SceneManager::LoadSceneAsync(kMainMenuScene, LoadSceneMode::Additive);
  ShowLoadingBar(true);
  co_await FollowProgress(load);
  PlaySwordGlow();
  SetStatBarColor(StatBarColor::MENU);
  co_await WaitForSeconds(0.8f);
  ShowLoadingBar(false);
  FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  UpdateStatBar();
  if (UIManager::Instance) UIManager::Instance->SetUpBuildingUpgrades();
  FadeIn();
  TurnOffLoadingScreen();
  co_await WaitWhile([] { return fadedOut; });
}
