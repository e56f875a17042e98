/*
 * Stores the clamped volume first, so that OnVolumeChanged already reads the new one.
 */
#include "platform/audio/AudioChannel.h"

#include <algorithm>

void AudioChannel::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  OnVolumeChanged();
}
