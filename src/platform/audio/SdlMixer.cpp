#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/system/StderrCapture.h"

namespace {
// Hands back to standard error what the sound libraries printed, less the sound system's own
// complaints when the device failed: the game's one "No audio device" line says it for them.
void PassOn(const std::string& printed, bool failed) {
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);)
    if (!(failed && line.starts_with("ALSA lib "))) std::fprintf(stderr, "%s\n", line.c_str());
}

std::weak_ptr<SdlMixer>& Live() {
  static std::weak_ptr<SdlMixer> live;
  return live;
}
}  // namespace

std::shared_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
  if (auto live = Live().lock()) return live;
  StderrCapture held;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    PassOn(held.Release(), true);
    return nullptr;
  }
  // The mix is made in float, mono, at the clips' own rate, whatever the card takes: SDL converts the
  // finished mix after our limiter, so only the limiter decides what happens to a loud sum, and every
  // clip plays from its own samples without a converted copy (every sound of the game is mono).
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, 1, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    PassOn(held.Release(), true);
    return nullptr;
  }
  PassOn(held.Release(), false);
  std::shared_ptr<SdlMixer> mixer(new SdlMixer());
  Uint16 format = 0;
  Mix_QuerySpec(&mixer->frequency_, &format, &mixer->channels_);
  mixer->format_ = format;
  mixer->Grow();
  mixer->limiter_ = std::make_unique<MixLimiter>(mixer->frequency_, mixer->channels_);
  Mix_SetPostMix(&SdlMixer::LimitMix, mixer.get());
  Live() = mixer;
  return mixer;
}

SdlMixer::~SdlMixer() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted->chunk);
  for (auto& converted : retired_) Mix_FreeChunk(converted->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::LimitMix(void* mixer, unsigned char* stream, int bytes) {
  auto* self = static_cast<SdlMixer*>(mixer);
  self->limiter_->Process({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

void SdlMixer::Grow() {
  Mix_AllocateChannels(reserved_ + kPoolSize);
  Mix_ReserveChannels(reserved_);
  Mix_GroupChannels(reserved_, reserved_ + kPoolSize - 1, kPoolTag);
  pooled_.resize(static_cast<std::size_t>(reserved_ + kPoolSize));
}

int SdlMixer::ReserveVoice() {
  if (!returned_.empty()) {
    const int voice = returned_.back();
    returned_.pop_back();
    return voice;
  }
  const int voice = reserved_++;
  // The voice may have been a pooled one until now: it belongs to no one-shot any more.
  Mix_HaltChannel(voice);
  Mix_GroupChannel(voice, -1);
  pooled_[voice] = {};
  Grow();
  return voice;
}

void SdlMixer::ReturnVoice(int voice) {
  Mix_HaltChannel(voice);
  returned_.push_back(voice);
}

Mix_Chunk* SdlMixer::ChunkFor(const ClipRef& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end()) {
    if (it->second->clip.lock() == clip) return it->second->chunk;
    retired_.push_back(std::move(it->second));  // a new clip at a dead clip's address
    converted_.erase(it);
  }
  const std::vector<float>& samples = clip->samples();
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  const int bytes = static_cast<int>(samples.size() * sizeof(float));
  if (clip->sampleRate() == frequency_ && format_ == AUDIO_F32SYS && channels_ == 1) {
    // Already what the mixer takes: it plays the clip's own samples, which stay alive with it.
    converted->held = clip;
    converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<float*>(samples.data())),
                                         static_cast<Uint32>(bytes));
    if (!converted->chunk) return nullptr;
    Mix_Chunk* chunk = converted->chunk;
    converted_[clip.get()] = std::move(converted);
    return chunk;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format_, static_cast<Uint8>(channels_),
                        frequency_) < 0)
    return nullptr;
  converted->bytes.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  if (!samples.empty()) std::memcpy(converted->bytes.data(), samples.data(), static_cast<std::size_t>(bytes));
  cvt.buf = converted->bytes.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
  converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), length);
  if (!converted->chunk) return nullptr;
  Mix_Chunk* chunk = converted->chunk;
  converted_[clip.get()] = std::move(converted);
  return chunk;
}

int SdlMixer::PlayPooled(Mix_Chunk* chunk, const void* owner, float volume, float volumeScale) {
  const int voice = Mix_GroupAvailable(kPoolTag);
  if (voice < 0) return -1;
  // The volume is set before the voice starts, so no sample is mixed at a stale volume.
  Mix_Volume(voice, MixerVolume(volume * volumeScale));
  if (Mix_PlayChannel(voice, chunk, 0) < 0) return -1;
  pooled_[voice] = {owner, volumeScale};
  return voice;
}

std::vector<int> SdlMixer::PooledVoicesOf(const void* owner) const {
  std::vector<int> voices;
  for (int v = reserved_; v < static_cast<int>(pooled_.size()); ++v)
    if (pooled_[v].owner == owner && Mix_Playing(v)) voices.push_back(v);
  return voices;
}

int SdlMixer::MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
