/*
 * Opens the mixer and gives each channel a shared reference to it, so the mixer stays open while
 * any channel outlives the device.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/SdlAudioChannel.h"
#include "platform/audio/SdlMixer.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  auto mixer = SdlMixer::Open(error);
  if (!mixer) return nullptr;
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(mixer)));
}

std::unique_ptr<AudioChannel> SdlAudioDevice::CreateChannel(std::string name) {
  return std::make_unique<SdlAudioChannel>(std::move(name), mixer_);
}
