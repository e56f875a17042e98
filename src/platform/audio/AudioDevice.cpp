/*
 * Chooses the backend and tracks the current device through one plain pointer that owns nothing.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace {
AudioDevice*& Installed() {
  static AudioDevice* installed = nullptr;
  return installed;
}
}  // namespace

AudioDevice::~AudioDevice() {
  // Only the installed device clears the pointer; destroying another one leaves the current device
  // in place.
  if (Installed() == this) Installed() = nullptr;
}

std::unique_ptr<AudioDevice> AudioDevice::Create(AudioBackend backend) {
  if (backend == AudioBackend::Sdl) {
    std::string error;
    if (auto device = SdlAudioDevice::Open(error)) return device;
    Log::Error("No audio device (" + error + "): the game goes on without sound");
  }
  return std::make_unique<RecordingAudioDevice>();
}

AudioDevice& AudioDevice::Current() {
  if (AudioDevice* device = Installed()) return *device;
  // Made on first need and then kept, so its records build up across callers.
  static RecordingAudioDevice silent;
  return silent;
}

void AudioDevice::SetCurrent(AudioDevice* device) { Installed() = device; }
