/*
 * Music runs on two looping channels: SwitchTrack pauses the one being left, points isInGame at
 * the other and starts it if music is on. Pausing, resuming and dimming then act on the channel
 * isInGame selects. Effects go from name to Variant to Find to a one-shot on a shared channel.
 * Awake has to create the channels first, because the playing methods use them without a check.
 */
#include "services/AudioManager.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticReset.h"

namespace {
const bool kReset = StaticReset::Add([] {
  AudioManager::Instance = nullptr;
  AudioManager::SettingsSource = nullptr;
  AudioManager::BossLevelInPlace = nullptr;
});

struct VariantSet {
  std::string_view name;
  int count;
};
constexpr VariantSet kVariants[] = {{"grunt", 5}, {"hit", 3}, {"gremlins", 2}};
}  // namespace

void AudioManager::Awake() {
  if (!ClaimInstance(Instance, *this)) return;
  AudioDevice& device = AudioDevice::Current();
  SFXSource = device.CreateChannel("SFX");
  MenuMusicSource = device.CreateChannel("MenuMusic");
  GameplayMusicSource = device.CreateChannel("GameplayMusic");
  MenuMusicSource->SetLoop(true);
  GameplayMusicSource->SetLoop(true);
  random_ = Random::FromClock();
}

void AudioManager::OnDestroy() {
  ReleaseInstance(Instance, *this);
}

AudioSettings AudioManager::Settings() { return SettingsSource ? SettingsSource() : AudioSettings{}; }

const Sound* AudioManager::Find(std::string_view name) const {
  for (const Sound& sound : sounds)
    if (sound.name == name) return &sound;
  return nullptr;
}

std::string AudioManager::Variant(std::string_view name) {
  // The upper bound is excluded: "grunt" has count 5, so Next(1, 6) gives 1 to 5 and a result such
  // as "grunt 3".
  for (const VariantSet& set : kVariants)
    if (name == set.name) return std::string(name) + " " + std::to_string(random_.Next(1, set.count + 1));
  return std::string(name);
}

void AudioManager::Play(std::string_view name) {
  if (!SFXEnabled) return;
  const Sound* sound = Find(Variant(name));
  if (!sound) return;  // a name without a clip is simply silent
  const float level = Settings().SoundLevel;
  SFXSource->PlayOneShot(sound->clip, level);
}

void AudioManager::ForcePlay(std::string_view name) {
  if (const Sound* sound = Find(name)) SFXSource->PlayOneShot(sound->clip, 1.0f);
}

void AudioManager::StopSfx() { SFXSource->Stop(); }

void AudioManager::PlayMenuMusic() {
  if (menuMusicPlaying) return;
  SwitchTrack(false);
}

void AudioManager::PlayGameplayMusic() {
  // Chosen before the early return, so that entering a boss level changes the track even while
  // battle music already plays.
  ChooseBattleTrack();
  if (gameplayMusicPlaying) return;
  SwitchTrack(true);
}

void AudioManager::ChooseBattleTrack() {
  const bool boss = BossLevelInPlace && BossLevelInPlace();
  const ClipRef& wanted = boss && bossTrack ? bossTrack : battleTrack;
  // The clip already set is left alone so that it plays on without restarting.
  if (!wanted || GameplayMusicSource->clip() == wanted) return;
  GameplayMusicSource->SetClip(wanted);
  if (gameplayMusicPlaying) GameplayMusicSource->Play();
}

void AudioManager::SwitchTrack(bool toGame) {
  (toGame ? MenuMusicSource : GameplayMusicSource)->Pause();
  // Set before the calls below, since CurrentTrack and CurrentTrackPlaying pick their channel by
  // it.
  isInGame = toGame;
  (toGame ? menuMusicPlaying : gameplayMusicPlaying) = false;
  // The new track counts as playing only when it really starts: with music off it is merely the
  // current track, so that turning music on later starts it.
  CurrentTrackPlaying() = MusicEnabled;
  if (MusicEnabled)
    CurrentTrack().Play();
  else
    CurrentTrack().Pause();
}

void AudioManager::PlayMusic() {
  if (CurrentTrackPlaying()) return;
  CurrentTrackPlaying() = true;
  CurrentTrack().Play();
}

void AudioManager::PauseMusic() {
  CurrentTrackPlaying() = false;
  CurrentTrack().Pause();
}

void AudioManager::DimmMusic() {
  // Half of the setting, not of the current volume, so repeated calls do not compound: 0.8 gives
  // 0.4 each time. A track at 0.1 or below is left as it is.
  if (CurrentTrack().volume() > 0.1f) CurrentTrack().SetVolume(Settings().MusicLevel * 0.5f);
}

void AudioManager::UndimmMusic() { CurrentTrack().SetVolume(Settings().MusicLevel); }

void AudioManager::SetMusicVol() {
  const float level = Settings().MusicLevel;
  MenuMusicSource->SetVolume(level);
  GameplayMusicSource->SetVolume(level);
}

void AudioManager::SetSfxVol() { SFXSource->SetVolume(Settings().SoundLevel); }

void AudioManager::SetSoundSettings() {
  const AudioSettings settings = Settings();
  MusicEnabled = settings.Music;
  // PlayMusic returns early for a track already playing, so a change to another setting does not
  // restart it.
  if (MusicEnabled)
    PlayMusic();
  else
    PauseMusic();
  SFXEnabled = settings.Sound;
  MenuMusicSource->SetVolume(settings.MusicLevel);
  GameplayMusicSource->SetVolume(settings.MusicLevel);
  SFXSource->SetVolume(settings.SoundLevel);
}
