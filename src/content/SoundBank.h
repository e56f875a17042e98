#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/Tunables.h"
#include "platform/audio/AudioClip.h"

class AudioManager;

// Every sound of the game, synthesised in code: the effects under the names the game asks for and
// the looping music tracks. Each effect is made to the loudness of its role (the table under
// "sound" in the tunables) rather than to a peak, so that a click and a fanfare sit where they
// belong however spiky their waves are. Clips are made on first use of their samples: a run with no
// sound card never makes any, a run with one makes them on a worker thread while the game starts.
class SoundBank {
 public:
  enum class Role { Feedback, Event, Fanfare };
  struct Effect {
    ClipRef clip;
    Role role;
  };

  // The bank of this run, from the shipped tunables; built on first use.
  static const SoundBank& Get();
  explicit SoundBank(const Tunables::SoundLevels& levels);
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  const std::vector<Effect>& effects() const { return effects_; }
  // The effect clip of exactly that name, or none.
  ClipRef Find(std::string_view name) const;
  const ClipRef& menuMusic() const { return menuMusic_; }
  const ClipRef& battleMusic() const { return battleMusic_; }
  // The battle track of boss levels.
  const ClipRef& bossMusic() const { return bossMusic_; }
  const Tunables::SoundLevels& levels() const { return levels_; }
  float Target(Role role) const;

  // Gives the audio manager every effect and the tracks, as its scene would. When the sound goes to
  // a real device, the clips are made on a worker thread from here on.
  void Fill(AudioManager& manager) const;
  // Makes every clip not made yet on worker threads (the effects, then each track, spread over the
  // cores the main thread does not need), so that each is ready about as soon as it can be. A clip
  // asked for meanwhile is made at once by whoever asks (or waited for, if a worker is on it).
  void MakeAheadOfUse() const;

 private:
  SoundBank() = default;  // no sounds at all (the tunables could not be read)
  static ClipRef MenuMusic(float loudness);
  static ClipRef BattleMusic(float loudness);
  static ClipRef BossMusic(float loudness);

  Tunables::SoundLevels levels_;
  std::vector<Effect> effects_;
  ClipRef menuMusic_;
  ClipRef battleMusic_;
  ClipRef bossMusic_;

  mutable std::once_flag workerStarted_;
  mutable std::atomic<bool> stopping_{false};
  mutable std::vector<std::thread> workers_;
};
