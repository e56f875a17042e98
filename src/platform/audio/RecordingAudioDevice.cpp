/*
 * Gives every channel the same record list, so calls made on different channels stay in one common
 * order and the queries here scan them all.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/RecordingAudioChannel.h"

RecordingAudioDevice::RecordingAudioDevice() : records_(std::make_shared<std::vector<AudioRecord>>()) {}

std::unique_ptr<AudioChannel> RecordingAudioDevice::CreateChannel(std::string name) {
  return std::make_unique<RecordingAudioChannel>(std::move(name), records_);
}

std::vector<std::string> RecordingAudioDevice::OneShotClips() const {
  std::vector<std::string> clips;
  for (const AudioRecord& r : *records_)
    if (r.action == AudioAction::PlayOneShot) clips.push_back(r.clip);
  return clips;
}

// Matches the channel by its exact name, so channels created under the same name are counted
// together.
int RecordingAudioDevice::Count(AudioAction action, std::string_view channel) const {
  return static_cast<int>(std::count_if(records_->begin(), records_->end(), [&](const AudioRecord& r) {
    return r.action == action && r.channel == channel;
  }));
}
