/*
 * Plays its own clip on one voice reserved from the mixer for its lifetime, and one-shots on
 * pooled voices that it finds again by its own address.
 */
#pragma once
#include <memory>

#include "platform/audio/AudioChannel.h"

class SdlMixer;
struct Mix_Chunk;

class SdlAudioChannel : public AudioChannel {
 public:
  SdlAudioChannel(std::string name, std::shared_ptr<SdlMixer> mixer);
  ~SdlAudioChannel() override;

  void Play() override;
  void PlayOneShot(const ClipRef& clip, float volumeScale) override;
  void Pause() override;
  void Stop() override;
  bool isPlaying() const override;

 protected:
  void OnVolumeChanged() override;

 private:
  std::shared_ptr<SdlMixer> mixer_;
  int voice_;
  Mix_Chunk* started_ = nullptr;  // what the voice was last started with
  // Covers the pooled one-shots too, which Play resumes.
  bool paused_ = false;
};
