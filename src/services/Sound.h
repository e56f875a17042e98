#pragma once
#include <string>

#include "platform/audio/AudioClip.h"

class AudioChannel;

// One effect clip under the name the game asks for it by. Only name and clip are used: every
// effect plays on the audio manager's effects channel.
struct Sound {
  std::string name;
  ClipRef clip;
  float volume = 1.0f;
  AudioChannel* source = nullptr;
};
