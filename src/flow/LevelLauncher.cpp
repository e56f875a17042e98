#include "flow/LevelLauncher.h"

#include "services/AudioManager.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "persistence/GameResources.h"
#include "platform/scene/SceneManager.h"

void LevelLauncher::Start() { StartRoutine(Launch()); }

Routine LevelLauncher::Launch() {
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->setupFinished; });
  // A battle asked for on the command line skips the start screen.
  if (GameManager::Instance) GameManager::Instance->TurnOffLoadingScreen();
  // The player's audio settings hold here as they do after Play.
  if (AudioManager::Instance) AudioManager::Instance->SetSoundSettings();
  co_await SceneManager::LoadSceneAsync(GameManager::kGameplayScene, LoadSceneMode::Additive);
  co_await WaitUntil([] { return GameplayManager::Instance != nullptr; });
  if (tutorial) {
    GameplayManager::Get().LoadTutorial(level);
  } else {
    GameplayManager::Get().LoadLevel(level);
  }
  // The level in place says which battle track plays.
  co_await WaitUntil([] { return !GameplayManager::Instance || GameplayManager::Instance->LevelReady; });
  if (AudioManager::Instance) AudioManager::Instance->PlayGameplayMusic();
}
