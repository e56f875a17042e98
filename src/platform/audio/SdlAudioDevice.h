#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

class SdlMixer;

// The sound card through SDL_mixer.
class SdlAudioDevice : public AudioDevice {
 public:
  // nullptr with the reason in error when no sound card can be opened.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);

  std::unique_ptr<AudioChannel> CreateChannel(std::string name) override;
  bool audible() const override { return true; }

 private:
  explicit SdlAudioDevice(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {}
  std::shared_ptr<SdlMixer> mixer_;
};
