#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(static_cast<std::size_t>(std::max(1, channels))),
      lookAhead_(static_cast<std::size_t>(std::max(1.0f, kLookAheadSeconds * static_cast<float>(sampleRate)))),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))),
      delayed_((lookAhead_ + 1) * channels_, 0.0f),
      ramp_(lookAhead_ + 1, 1.0f),
      rampSum_(static_cast<double>(lookAhead_ + 1)) {}

void MixLimiter::Process(std::span<float> interleaved) {
  const std::size_t window = lookAhead_ + 1;
  for (std::size_t at = 0; at + channels_ <= interleaved.size(); at += channels_, ++frame_) {
    // What this frame needs, queued behind the frames ahead that need less reduction.
    float peak = 0.0f;
    for (std::size_t c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(interleaved[at + c]));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    while (needs_.size() > needsFront_ && needs_.back().gain >= need) needs_.pop_back();
    needs_.push_back({frame_, need});
    while (needs_[needsFront_].frame + window <= frame_) ++needsFront_;
    if (needsFront_ > 1024) {
      needs_.erase(needs_.begin(), needs_.begin() + static_cast<std::ptrdiff_t>(needsFront_));
      needsFront_ = 0;
    }
    // The least gain any frame of the window needs, averaged over the window: a straight ramp down
    // that is already there when the peak leaves the delay, since every frame it averages needed
    // at most the peak's gain.
    const std::size_t slot = frame_ % window;
    rampSum_ += needs_[needsFront_].gain - ramp_[slot];
    ramp_[slot] = needs_[needsFront_].gain;
    const float ramped = static_cast<float>(rampSum_ / static_cast<double>(window));
    gain_ = std::min(ramped, gain_ + (1.0f - gain_) * release_);

    // Out goes the frame that came in lookAhead_ frames ago.
    float* ring = &delayed_[slot * channels_];
    const std::size_t oldest = (frame_ + 1) % window;
    const float* out = &delayed_[oldest * channels_];
    for (std::size_t c = 0; c < channels_; ++c) ring[c] = interleaved[at + c];
    for (std::size_t c = 0; c < channels_; ++c) interleaved[at + c] = out[c] * gain_;
  }
}
