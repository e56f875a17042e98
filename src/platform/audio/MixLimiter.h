#pragma once
#include <span>

// The last step of the mix: a peak limiter that keeps the sum of every voice below full scale.
// The gain drops at once to what the loudest sample of a frame needs (so nothing passes the
// ceiling, and no sample is ever flattened against full scale) and recovers smoothly afterwards,
// so that a short pile-up of effects dips the mix for a moment instead of clipping it. Frames are
// interleaved; all channels of a frame share one gain, so the stereo image does not move.
class MixLimiter {
 public:
  static constexpr float kCeiling = 0.94f;        // about -0.5 dBFS
  static constexpr float kReleaseSeconds = 0.15f;  // time constant of the recovery

  MixLimiter(int sampleRate, int channels);

  void Process(std::span<float> interleaved);
  float gain() const { return gain_; }

 private:
  int channels_;
  float release_;  // per frame: the share of the way back to 1 covered
  float gain_ = 1.0f;
};
