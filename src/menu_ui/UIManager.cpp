#include "menu_ui/UIManager.h"

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {
const bool kReset = StaticReset::Add([] {
  UIManager::Instance = nullptr;
  UIManager::UILocked = false;
});
}  // namespace

void UIManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    world().Destroy(this);
    return;
  }
  Instance = this;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::OpenSettings() {}
void UIManager::CloseSettings() {}
void UIManager::UpdateStats() {}

void UIManager::OpenEndGamePannel(bool win, int coins, int levelNo) {
  const std::string level = levelNo < 0 ? std::string("Tutorial") : "Level " + std::to_string(levelNo + 1);
  const std::string line = level + (win ? ": victory" : ": defeat") + (coins > 0 ? ", +" + std::to_string(coins) + " coins" : "");
  Log::Info(line);
  if (EndGameText) {
    EndGameText->text = line;
    EndGameText->gameObject().SetActive(true);
  }
}
