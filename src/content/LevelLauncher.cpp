/*
 * Brings up a battle as a coroutine: once the game resources are set up it adds the battle scene
 * to those loaded, waits for the gameplay manager, and hands it the tutorial or regular level
 * number.
 */
#include "content/LevelLauncher.h"

#include "content/BattleScene.h"
#include "flow/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "persistence/GameResources.h"
#include "platform/scene/SceneManager.h"

void LevelLauncher::Start() { StartRoutine(Launch()); }

Routine LevelLauncher::Launch() {
  co_await WaitUntil([] { return GameResources::Instance && GameResources::Instance->setupFinished; });
  co_await SceneManager::LoadSceneAsync(BattleScene::kName, LoadSceneMode::Additive);
  // The manager is dereferenced below without a test, so this wait must come first.
  co_await WaitUntil([] { return GameplayManager::Instance != nullptr; });
  if (AudioManager::Instance) AudioManager::Instance->PlayGameplayMusic();
  if (tutorial) {
    GameplayManager::Instance->LoadTutorial(level);
  } else {
    GameplayManager::Instance->LoadLevel(level);
  }
}
