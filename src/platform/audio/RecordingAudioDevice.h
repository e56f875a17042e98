#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioRecord.h"

// The headless device: no sound, but every play, one-shot, pause and stop of its channels is
// listed in order, so tests and the headless runner can read what the game asked to hear.
class RecordingAudioDevice : public AudioDevice {
 public:
  RecordingAudioDevice();

  std::unique_ptr<AudioChannel> CreateChannel(std::string name) override;
  bool audible() const override { return false; }

  const std::vector<AudioRecord>& records() const { return *records_; }
  // The clip names of the one-shots, in order.
  std::vector<std::string> OneShotClips() const;
  int Count(AudioAction action, std::string_view channel) const;
  void Clear() { records_->clear(); }

 private:
  // Shared with the channels, which may outlive the device.
  std::shared_ptr<std::vector<AudioRecord>> records_;
};
