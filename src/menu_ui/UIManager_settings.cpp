#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void UIManager::OpenSettings() {
  settingsOpen = true;
  UIOpen = true;
  if (SettingsContainer) SettingsContainer->SetActive(true);
  if (GameplayManager::Instance && Countdown::countingDown) {
    Countdown::PauseCountdown();
    settingsPausedCountdown_ = true;
  }
}

void UIManager::PauseButtonClicked() {
  GameplayManager* gm = GameplayManager::Instance;
  if (gm && !Countdown::countingDown) {
    // A battle someone else holds already stays theirs to resume.
    if (!gm->paused && gm->LevelReady && !GameplayManager::gameOver) settingsPausedBattle_ = true;
    gm->Pause(true);
  }
  OpenSettings();
}

void UIManager::CloseSettings() { StartRoutine(CloseSettingsCRTN()); }

Routine UIManager::CloseSettingsCRTN() {
  if (SettingsContainer && SettingsContainer->childCount() > 1)
    if (auto* animator = SettingsContainer->GetChild(1)->GetComponent<Animator>()) animator->SetTrigger("Close");
  co_await WaitForSeconds(0.33f);
  settingsOpen = false;
  UIOpen = false;
  const bool resumeCountdown = settingsPausedCountdown_;
  const bool resumeBattle = settingsPausedBattle_;
  settingsPausedCountdown_ = false;
  settingsPausedBattle_ = false;
  if (GameplayManager* gm = GameplayManager::Instance) {
    if (Countdown::countingDown) {
      if (resumeCountdown) Countdown::UnpauseCountdown();
    } else if (resumeBattle && gm->paused && !gm->resetting && gm->LevelReady && !GameplayManager::gameOver) {
      // A level being reset, set up or already over keeps the pause its battle manager put on it.
      gm->Unpause(true);
    }
  }
  if (SettingsContainer) SettingsContainer->SetActive(false);
}
