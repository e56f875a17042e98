#include "flow/GameManager.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {
const bool kReset = StaticReset::Add([] {
  GameManager::Instance = nullptr;
  GameManager::DEVICE_TYPE = ENUM_Device_Type::Phone;
  GameManager::loadingScreenActive = false;
  GameManager::fadedOut = false;
  GameManager::retryLevel = false;
});
}  // namespace

void GameManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    world().Destroy(this);
    return;
  }
  Instance = this;
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::GoToMenu() { Log::Info("Back to the menu"); }

void GameManager::Debug(const std::string& text) { Log::Info(text); }
