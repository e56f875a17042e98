#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioChannel.h"

enum class AudioBackend { Sdl, Recording };

// Where sound goes. The app makes one device for the run and installs it as Current; game code
// creates its channels from Current. Without an installed device, Current is a silent recording one.
class AudioDevice {
 public:
  virtual ~AudioDevice();

  virtual std::unique_ptr<AudioChannel> CreateChannel(std::string name) = 0;
  // The output really reaches a sound card.
  virtual bool audible() const = 0;

  // Sdl opens the sound card once; when there is none it reports so in one error line and returns
  // a silent recording device, so the game goes on without sound. Recording never opens anything.
  static std::unique_ptr<AudioDevice> Create(AudioBackend backend);

  static AudioDevice& Current();
  // nullptr restores the silent default. A device that is destroyed while current uninstalls itself.
  static void SetCurrent(AudioDevice* device);
};
