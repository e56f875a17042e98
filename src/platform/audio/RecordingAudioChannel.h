#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioRecord.h"

// A channel of the recording device. Time does not pass for it: a started clip counts as playing
// until it is paused or stopped.
class RecordingAudioChannel : public AudioChannel {
 public:
  RecordingAudioChannel(std::string name, std::shared_ptr<std::vector<AudioRecord>> records);

  void Play() override;
  void PlayOneShot(const ClipRef& clip, float volumeScale) override;
  void Pause() override;
  void Stop() override;
  bool isPlaying() const override { return playing_; }

 protected:
  void OnVolumeChanged() override {}

 private:
  void Record(AudioAction action, const std::string& clip, float volumeScale = 1.0f);

  std::shared_ptr<std::vector<AudioRecord>> records_;
  bool playing_ = false;
};
