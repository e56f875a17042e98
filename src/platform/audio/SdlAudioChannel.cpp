#include "platform/audio/SdlAudioChannel.h"

#include <SDL_mixer.h>

#include "platform/audio/SdlMixer.h"

SdlAudioChannel::SdlAudioChannel(std::string name, std::shared_ptr<SdlMixer> mixer)
    : AudioChannel(std::move(name)), mixer_(std::move(mixer)), voice_(mixer_->ReserveVoice()) {
  OnVolumeChanged();
}

SdlAudioChannel::~SdlAudioChannel() {
  Stop();
  mixer_->ReturnVoice(voice_);
}

void SdlAudioChannel::Play() {
  if (!clip()) return;
  Mix_Chunk* chunk = mixer_->ChunkFor(clip());
  if (!chunk) return;
  if (paused_) {
    for (int v : mixer_->PooledVoicesOf(this)) Mix_Resume(v);
    paused_ = false;
    if (chunk == started_ && Mix_Playing(voice_)) {
      Mix_Resume(voice_);
      return;
    }
  }
  started_ = chunk;
  Mix_PlayChannel(voice_, chunk, loop() ? -1 : 0);
}

void SdlAudioChannel::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) return;
  Mix_Chunk* chunk = mixer_->ChunkFor(clip);
  if (!chunk) return;
  // With every pooled voice busy the effect is dropped: one more among so many is not missed.
  mixer_->PlayPooled(chunk, this, volume(), volumeScale);
}

void SdlAudioChannel::Pause() {
  Mix_Pause(voice_);
  for (int v : mixer_->PooledVoicesOf(this)) Mix_Pause(v);
  paused_ = true;
}

void SdlAudioChannel::Stop() {
  Mix_HaltChannel(voice_);
  for (int v : mixer_->PooledVoicesOf(this)) {
    Mix_HaltChannel(v);
    mixer_->Release(v);
  }
  paused_ = false;
  started_ = nullptr;
}

// Our own pause mark rather than Mix_Paused: the mixer stamps a pause with SDL's tick count, which
// reads 0 in the first millisecond after the card opens, and a pause stamped 0 counts as none.
bool SdlAudioChannel::isPlaying() const { return Mix_Playing(voice_) && !paused_; }

void SdlAudioChannel::OnVolumeChanged() {
  Mix_Volume(voice_, SdlMixer::MixerVolume(volume()));
  for (int v : mixer_->PooledVoicesOf(this))
    Mix_Volume(v, SdlMixer::MixerVolume(volume() * mixer_->VolumeScaleOf(v)));
}
