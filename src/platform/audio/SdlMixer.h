#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLimiter.h"

struct Mix_Chunk;

// The open sound card, shared by the SDL device and its channels so that neither can outlive it.
// Each channel gets a mixer voice of its own for its clip; one-shots take any free voice of a
// common pool, and the mixer remembers which channel started each pooled voice. The mix is made in
// floating point, where a sum of voices may pass full scale, and a limiter brings it back under
// full scale before the device sees it.
class SdlMixer {
 public:
  // The sound card is opened once per run: a second Open while the first is alive shares it.
  static std::shared_ptr<SdlMixer> Open(std::string& error);
  ~SdlMixer();
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  int ReserveVoice();
  void ReturnVoice(int voice);  // a reserved voice whose channel is gone, for the next channel
  // The clip converted to the device's format, converted on first use and kept.
  Mix_Chunk* ChunkFor(const ClipRef& clip);
  // A free pooled voice playing the chunk once for owner at volume x volumeScale, or -1 when every
  // pooled voice is busy.
  int PlayPooled(Mix_Chunk* chunk, const void* owner, float volume, float volumeScale);
  // The pooled voices that owner started and that still sound (paused ones included).
  std::vector<int> PooledVoicesOf(const void* owner) const;
  float VolumeScaleOf(int voice) const { return pooled_[voice].volumeScale; }
  void Release(int voice) { pooled_[voice] = {}; }

  static int MixerVolume(float volume);  // [0, 1] to the mixer's 0..128

 private:
  SdlMixer() = default;
  void Grow();
  static void LimitMix(void* mixer, unsigned char* stream, int bytes);

  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    ClipRef held;  // a clip played from its own samples is kept for as long as the mixer may play it
    std::vector<unsigned char> bytes;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;
  };
  struct PooledVoice {
    const void* owner = nullptr;
    float volumeScale = 1.0f;
  };
  static constexpr int kPoolSize = 24;
  static constexpr int kPoolTag = 1;

  int frequency_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  int reserved_ = 0;
  std::unique_ptr<MixLimiter> limiter_;  // runs on the audio thread only
  std::vector<int> returned_;
  std::vector<PooledVoice> pooled_;  // by mixer voice index
  std::map<const AudioClip*, std::unique_ptr<Converted>> converted_;
  // Conversions of clips that died; a voice may still play them, so they live until the card closes.
  std::vector<std::unique_ptr<Converted>> retired_;
};
