#pragma once
#include <string>

#include "platform/audio/AudioClip.h"

// One sound source: it holds a clip that Play starts (looping or not) and also plays any number of
// overlapping one-shot clips. The channel volume scales everything it plays, one-shots included.
class AudioChannel {
 public:
  explicit AudioChannel(std::string name) : name_(std::move(name)) {}
  virtual ~AudioChannel() = default;
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::string& name() const { return name_; }

  const ClipRef& clip() const { return clip_; }
  // A new clip takes effect at the next Play.
  void SetClip(ClipRef clip) { clip_ = std::move(clip); }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  float volume() const { return volume_; }
  // Clamped to [0, 1]; applies at once to what is playing.
  void SetVolume(float volume);

  // Starts the channel's clip from the beginning, or resumes it where Pause left it.
  virtual void Play() = 0;
  // Plays the clip once over whatever plays already, at the channel volume times volumeScale.
  virtual void PlayOneShot(const ClipRef& clip, float volumeScale) = 0;
  // Holds the clip and the one-shots; Play resumes the clip.
  virtual void Pause() = 0;
  // Ends the clip and every one-shot.
  virtual void Stop() = 0;
  // The channel's own clip is sounding (a paused or finished clip is not playing).
  virtual bool isPlaying() const = 0;

 protected:
  virtual void OnVolumeChanged() = 0;

 private:
  std::string name_;
  ClipRef clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
};
