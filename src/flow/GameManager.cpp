#include "flow/GameManager.h"

#include "tutorials/TutorialRoad.h"

#include "services/AudioManager.h"
#include "flow/DimmBehaviour.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "menu_ui/CrystalCounter.h"
#include "menu_ui/GoldCounter.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/window/ScreenFit.h"

using ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents;
using ZEK::FirebaseAnalytics::LogType;
using ZEK::FirebaseAnalytics::Suffix;

namespace {
const bool kReset = StaticReset::Add([] {
  GameManager::Instance = nullptr;
});

constexpr int kFrameRate = 30;
}  // namespace

void GameManager::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
  Current = this;
  gameObject().dontDestroyOnLoad = true;
}

void GameManager::Start() {
  // A test build gives new players 100 crystals; the empty profile is made a frame later.
  XmlSaver::TestBuild = TEST_BUILD;
  StartRoutine(StartUpCRTN());
}

void GameManager::Update() {
  // The device type follows the screen's shape, chosen when the game starts. A page can change to the
  // other device type's shape (a browser window dragged wider): the game then starts again on it from
  // the saved profile, as it would on such a screen, but never in the middle of a battle.
  if (restarting_ || SceneManager::IsLoaded(kGameplayScene) || DeviceTypeChecker::GetDeviceType() == DEVICE_TYPE) return;
  restarting_ = ScreenFit::Restart();
}

void GameManager::OnDestroy() {
  DimmBehaviour::fadedOut.Unsubscribe(fadedOutToken_);
  DimmBehaviour::fadedIn.Unsubscribe(fadedInToken_);
  if (Current == this) Current = nullptr;
  ReleaseInstance(Instance, *this);
}

Routine GameManager::StartUpCRTN() {
  DEVICE_TYPE = DeviceTypeChecker::GetDeviceType();
  Log::Info(std::string("Device Type: ") + (DEVICE_TYPE == ENUM_Device_Type::Phone ? "Phone" : "Tablet"));
  TurnOnLoadingScreen();
  Time::targetFrameRate = kFrameRate;
  fadedOutToken_ = DimmBehaviour::fadedOut.Subscribe([this] { FadeOutListener(); });
  fadedInToken_ = DimmBehaviour::fadedIn.Subscribe([this] { FadeInListener(); });
  AnimRunning = false;
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->setupFinished; });
  UpdateStatBar();
  if (UIManager::Instance) UIManager::Instance->SetUpBuildingUpgrades();
  if (PlayButton) PlayButton->SetActive(true);
  GameResources* res = GameResources::Instance;
  if (res && res->FirstLoad()) {
    res->SetFirstLoad(false);
    if (XmlSaver::Instance) XmlSaver::Instance->Save();
  }
}

void GameManager::PlayButtonClicked() {
  FirebaseAnalyticsEvents::LogDependentEvent("play_button", LogType::Regular_Or_Ftu, Suffix::_click, true);
  Log::Info("play");
  if (PlayButton) PlayButton->SetActive(false);
  closingRoutine_ = StartRoutine(CloseLoadingScreen());
  if (AudioManager::Instance) {
    AudioManager::Instance->SetSoundSettings();
    AudioManager::Instance->PauseMusic();
  }
  GameResources* res = GameResources::Instance;
  if (res && res->Tut1Finished()) {
    StartRoutine(ShowMenuFromFadeCRTN());
  } else {
    StartRoutine(LoadTutAtCRTN(0));
  }
  if (res && !res->MenuTutFinished()) StartRoutine(WaitForMenuTutCRTN());
}

Routine GameManager::CloseLoadingScreen() {
  PlaySwordGlow();
  co_await WaitForSeconds(0.8f);
  ShowLoadingBar(false);
  FadeOut();
  co_await WaitUntil([] { return fadedOut; });
  FadeIn();
  // A tutorial still on its way keeps the loading screen up and takes it down itself.
  if (!tutorialLoading_) TurnOffLoadingScreen();
  co_await WaitWhile([] { return fadedOut; });
}

Routine GameManager::ShowMenuFromFadeCRTN() {
  co_await WaitUntil([] { return fadedOut; });
  if (AudioManager::Instance) AudioManager::Instance->PlayMenuMusic();
  ShowMenu();
  co_await WaitForEndOfFrame();
  if (GameResources::Instance && !GameResources::Instance->MenuTutFinished() && MenuUIController::Instance)
    MenuUIController::Instance->StartTutorial();
}

Routine GameManager::WaitForMenuTutCRTN() {
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->Tut1Finished(); });
  // Tutorial 1's Next leads straight on to a battle: the menu, and its tutorial, come only once the
  // player is on the way back to it, not with the next battle's fade.
  co_await WaitWhile([] { return SceneManager::IsLoaded(kGameplayScene); });
  StartRoutine(ShowMenuFromFadeCRTN());
}

void GameManager::LoadGameplayAtLevel(int level) {
  FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(level + 1) + "_load", LogType::Regular_Or_Ftu,
                                             Suffix::_imp, true);
  // A tutorial that is due comes first; the level waits for the tutorial's way on.
  const int tutorial = TutorialRoad::Due();
  if (tutorial != TutorialRoad::kNone) {
    levelAfterTutorial_ = level;
    StartRoutine(LoadTutAtCRTN(tutorial));
    return;
  }
  StartRoutine(LoadGameplayAtLevelCoroutine(level));
}

void GameManager::GoToNextLevel() {
  if (AudioManager::Instance) {
    AudioManager::Instance->UndimmMusic();
    AudioManager::Instance->StopSfx();
  }
  StartRoutine(GoToNextLevelCRTN());
}

void GameManager::RetryLevel() {
  if (AudioManager::Instance) {
    AudioManager::Instance->UndimmMusic();
    AudioManager::Instance->StopSfx();
  }
  StartRoutine(RetryLevelCRTN());
}

void GameManager::LoadMainMenu() { StartRoutine(LoadMainMenuCoroutine()); }

void GameManager::UpdateStatBar() {
  if (GoldCounter::Instance) GoldCounter::Instance->UpdateGoldCount();
  if (CrystalCounter::Instance) CrystalCounter::Instance->UpdateCrystalCount();
}

void GameManager::CoinsClicked() {
  FirebaseAnalyticsEvents::LogDependentEvent("stat_bar_coins", LogType::RegularOnly, Suffix::_click, false);
}

void GameManager::CrystalsClicked() {
  FirebaseAnalyticsEvents::LogDependentEvent("stat_bar_crystals", LogType::RegularOnly, Suffix::_click, false);
}

void GameManager::Debug(const std::string& text) {
  if (debugText && debugText->gameObject().activeInHierarchy()) debugText->text = text;
}

void GameManager::FadeOutListener() {
  fadedOut = true;
  ++fadeOutCount_;
}

void GameManager::FadeInListener() { fadedOut = false; }

void GameManager::ShowMenu() {
  if (MenuContainer) MenuContainer->SetActive(true);
  returnToMenu.Invoke();
  if (DockBar) DockBar->SetActive(true);
  if (MenuUIController::Instance) MenuUIController::Instance->SetUpBuildings();
}

void GameManager::HideMenu() {
  if (MenuContainer) MenuContainer->SetActive(false);
  if (DockBar) DockBar->SetActive(false);
}

// Play belongs to the start screen only: a loading screen shown for a move between screens has none.
void GameManager::TurnOnLoadingScreen() {
  if (PlayButton) PlayButton->SetActive(false);
  if (LoadingScreenGC) LoadingScreenGC->SetActive(true);
  loadingScreenActive = LoadingScreenGC && LoadingScreenGC->activeInHierarchy();
}

void GameManager::TurnOffLoadingScreen() {
  if (LoadingScreenGC) LoadingScreenGC->SetActive(false);
  loadingScreenActive = false;
}

void GameManager::FadeOut() {
  if (Dimm) Dimm->SetTrigger("FadeOut");
}

void GameManager::FadeIn() {
  if (Dimm) Dimm->SetTrigger("FadeIn");
}

void GameManager::HideEndGameScreen() {
  if (UIManager::Instance) UIManager::Instance->CloseEndGamePannels();
}
