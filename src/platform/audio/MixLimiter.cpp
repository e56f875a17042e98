#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::Process(std::span<float> interleaved) {
  const std::size_t step = static_cast<std::size_t>(channels_);
  for (std::size_t frame = 0; frame + step <= interleaved.size(); frame += step) {
    float peak = 0.0f;
    for (std::size_t c = 0; c < step; ++c) peak = std::max(peak, std::abs(interleaved[frame + c]));
    gain_ += (1.0f - gain_) * release_;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (std::size_t c = 0; c < step; ++c) interleaved[frame + c] *= gain_;
  }
}
