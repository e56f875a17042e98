#pragma once
#include <string>

enum class AudioAction { Play, PlayOneShot, Pause, Stop };

// One call that reached a recording channel.
struct AudioRecord {
  std::string channel;
  AudioAction action = AudioAction::Play;
  std::string clip;          // the clip played (empty for Pause and Stop)
  float volume = 1.0f;       // the channel volume at the time
  float volumeScale = 1.0f;  // of a one-shot
};
