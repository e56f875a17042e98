#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class AudioManager;

// Every sound of the game, synthesised in code: the effects under the names the game asks for
// and the two looping music tracks. Built once per run, on several threads, then shared.
class SoundBank {
 public:
  // The bank of this run, built on first use.
  static const SoundBank& Get();
  // A fresh bank, not cached (the benchmark measures this).
  static SoundBank Build();

  const std::vector<ClipRef>& effects() const { return effects_; }
  // The effect of exactly that name, or none.
  ClipRef Effect(std::string_view name) const;
  const ClipRef& menuMusic() const { return menuMusic_; }
  const ClipRef& battleMusic() const { return battleMusic_; }

  // Gives the audio manager every effect and the two tracks, as its scene would.
  void Fill(AudioManager& manager) const;

 private:
  static ClipRef MenuMusic();
  static ClipRef BattleMusic();

  std::vector<ClipRef> effects_;
  ClipRef menuMusic_;
  ClipRef battleMusic_;
};
