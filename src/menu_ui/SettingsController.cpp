/*
 * Draws the settings window from the saved profile and writes changes to the music and sound
 * switches back to it. SetUpButtons refreshes the whole window, while a toggle flips one setting
 * through a static method and then redraws just that switch. A flip changes the profile first,
 * then saves it and has the audio apply it. The flips need no window, so UIManager can call them
 * directly.
 */
#include "menu_ui/SettingsController.h"

#include "services/AudioManager.h"
#include "services/GameFlow.h"
#include "gameplay/GameplayManager.h"
#include "persistence/GameResources.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The switch's face and the blocker drawn over it while the setting is off.
void ShowSwitch(const Ref<Image>& face, const Ref<GameObject>& blocker, bool on) {
  if (face) face->color = on ? SettingsController::kOnColor : SettingsController::kOffColor;
  Show(blocker, !on);
}

void SaveAndApply() {
  if (XmlSaver::Instance) XmlSaver::Instance->Save();
  if (AudioManager::Instance) AudioManager::Instance->SetSoundSettings();
}
}  // namespace

void SettingsController::SetUpButtons() {
  SetMusicButton();
  SetSoundButton();
  // A live GameplayManager is what counts as being in battle. Both groups are set each time, so
  // the one left from an earlier opening is hidden.
  const bool inBattle = GameplayManager::Instance != nullptr;
  Show(GameplayButtons, inBattle);
  Show(MenuButtons, !inBattle);
  if (!inBattle) return;
  const GameResources* res = GameResources::Instance;
  // Without a profile the home button stays disabled, as it does before Tut1Finished() is true.
  if (HomeBtn) HomeBtn->interactable = res && res->Tut1Finished();
  Show(SkipBtn, GameFlow::Current && GameFlow::Current->TEST_BUILD);
}

void SettingsController::SetMusicButton() {
  ShowSwitch(MusicBtn, MusicBlocker, GameResources::Instance && GameResources::Instance->Music());
}

void SettingsController::SetSoundButton() {
  ShowSwitch(SoundBtn, SoundBlocker, GameResources::Instance && GameResources::Instance->Sound());
}

void SettingsController::ToggleMusic() {
  FlipMusic();
  SetMusicButton();
}

void SettingsController::ToggleSound() {
  FlipSound();
  SetSoundButton();
}

void SettingsController::FlipMusic() {
  GameResources* res = GameResources::Instance;
  // Without a profile there is nothing to flip, so the save and the audio call are skipped too.
  if (!res) return;
  res->SetMusic(!res->Music());
  SaveAndApply();
}

void SettingsController::FlipSound() {
  GameResources* res = GameResources::Instance;
  if (!res) return;
  res->SetSound(!res->Sound());
  SaveAndApply();
}
