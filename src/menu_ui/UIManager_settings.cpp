// The settings window's operations: opening and closing, the audio switches and sliders, and in
// battle the home, reset and skip buttons.
#include "services/AudioManager.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/SettingsController.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

namespace {
void Save() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
}
}  // namespace

void UIManager::OpenSettings() {
  settingsOpen = true;
  if (SettingsContainer) SettingsContainer->SetActive(true);
  if (Settings) Settings->SetUpButtons();
  // The sliders show the saved levels without writing them back.
  if (const GameResources* res = GameResources::Instance) {
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(res->MusicLevel());
    if (SoundSlider) SoundSlider->SetValueWithoutNotify(res->SoundLevel());
  }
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
  co_await WaitForSeconds(kCloseTime);
  settingsOpen = false;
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

void UIManager::SoundClicked() {
  SettingsController::FlipSound();
  if (Settings) Settings->SetSoundButton();
}

void UIManager::MusicClicked() {
  SettingsController::FlipMusic();
  if (Settings) Settings->SetMusicButton();
}

void UIManager::UpdateSoundLevel() {
  Log::Info("sound");
  GameResources* res = GameResources::Instance;
  if (!res || !SoundSlider) return;
  res->SetSoundLevel(SoundSlider->value());
  Save();
  if (AudioManager::Instance) AudioManager::Instance->SetSfxVol();
}

void UIManager::UpdateMusicLevel() {
  GameResources* res = GameResources::Instance;
  if (!res || !MusicSlider) return;
  res->SetMusicLevel(MusicSlider->value());
  Save();
  if (AudioManager::Instance) AudioManager::Instance->SetMusicVol();
}

void UIManager::ResetClicked() {
  if (GameplayManager::Instance) GameplayManager::Instance->ResetLevel();
}

void UIManager::SkipClicked() {
  GameplayManager* gm = GameplayManager::Instance;
  // A battle already over has had its end: a second one would pay and open the end window again.
  if (!gm || GameplayManager::gameOver) return;
  CloseSettings();
  gm->GameOver(true);
}

void UIManager::GoToMenu() {
  if (GameplayManager::Instance) GameplayManager::Instance->GoToMenu();
  CloseSettings();
  SetUpBuildingUpgrades();
  CheckUpgradesFinished();
  if (MenuUIController::Instance) MenuUIController::Instance->SetMapPosition();
}
