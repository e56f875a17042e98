#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AudioSettings.h"
#include "services/Sound.h"
#include "platform/audio/AudioChannel.h"
#include "platform/core/Component.h"
#include "platform/time/Random.h"

// Plays every sound of the game: the menu and battle music on two music channels, and named
// effects one-shot on one effects channel, with the player's settings. A few names stand for a
// set of clips ("grunt" for "grunt 1" to "grunt 5") and play one of them at random each time.
class AudioManager : public Component {
 public:
  static inline AudioManager* Instance = nullptr;
  // Where the player's settings come from (the game resources once they are set up).
  static inline std::function<AudioSettings()> SettingsSource;
  // Whether the level in place is a boss level; the battle, a layer above, answers while it lives.
  static inline std::function<bool()> BossLevelInPlace;

  bool MusicEnabled = true;
  bool SFXEnabled = true;
  bool isInGame = false;  // the battle track is the current one
  bool menuMusicPlaying = false;
  bool gameplayMusicPlaying = false;

  // Made from the current audio device when the manager is created; the scene gives them clips.
  std::unique_ptr<AudioChannel> SFXSource;
  std::unique_ptr<AudioChannel> MenuMusicSource;
  std::unique_ptr<AudioChannel> GameplayMusicSource;
  std::vector<Sound> sounds;
  // The battle channel's two tracks: the boss levels' own, the other for every other battle.
  ClipRef battleTrack;
  ClipRef bossTrack;

  void Awake() override;
  void OnDestroy() override;

  // An effect by name, at the effect volume; nothing when effects are off or no clip has the name.
  void Play(std::string_view name);
  // Exactly that clip at full volume scale, even with effects off; no variants.
  void ForcePlay(std::string_view name);
  void StopSfx();

  void PlayMenuMusic();
  // Also picks the battle track for the level in place: the boss track under a level root tagged
  // "Boss level", the battle track otherwise; a change of track starts the new one from its top.
  void PlayGameplayMusic();
  void PlayMusic();
  void PauseMusic();
  // The current track at half the music volume (under the end-of-battle jingle), or back.
  void DimmMusic();
  void UndimmMusic();

  void SetMusicVol();
  void SetSfxVol();
  void SetSoundSettings();

 private:
  static AudioSettings Settings();
  const Sound* Find(std::string_view name) const;
  std::string Variant(std::string_view name);
  void SwitchTrack(bool toGame);
  void ChooseBattleTrack();
  AudioChannel& CurrentTrack() const { return isInGame ? *GameplayMusicSource : *MenuMusicSource; }
  bool& CurrentTrackPlaying() { return isInGame ? gameplayMusicPlaying : menuMusicPlaying; }

  Random random_{0};
};
