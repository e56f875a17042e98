/*
 * Appends the calls it accepts to a list shared with the device, while a flag alone stands for
 * playback.
 */
#include "platform/audio/RecordingAudioChannel.h"

RecordingAudioChannel::RecordingAudioChannel(std::string name, std::shared_ptr<std::vector<AudioRecord>> records)
    : AudioChannel(std::move(name)), records_(std::move(records)) {}

void RecordingAudioChannel::Play() {
  if (!clip()) return;  // nothing to play
  playing_ = true;
  Record(AudioAction::Play, clip()->name());
}

// One-shots leave playing_ alone, since isPlaying speaks only for the channel's own clip.
void RecordingAudioChannel::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) return;
  Record(AudioAction::PlayOneShot, clip->name(), volumeScale);
}

void RecordingAudioChannel::Pause() {
  playing_ = false;
  Record(AudioAction::Pause, {});
}

void RecordingAudioChannel::Stop() {
  playing_ = false;
  Record(AudioAction::Stop, {});
}

void RecordingAudioChannel::Record(AudioAction action, const std::string& clip, float volumeScale) {
  // The volume is copied at this moment, so a later SetVolume leaves older records as they were.
  records_->push_back({name(), action, clip, volume(), volumeScale});
}
