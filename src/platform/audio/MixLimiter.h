#pragma once
#include <cstddef>
#include <span>
#include <vector>

// The last step of the mix: a peak limiter that keeps the sum of every voice below full scale.
// It looks 1.5 ms ahead (the mix comes out that much later): the gain needed by the loudest sample
// coming up is reached along a straight ramp over that time, so nothing passes the ceiling and no
// wave is ever flattened against it, and afterwards the gain recovers smoothly, so that a short
// pile-up of effects dips the mix for a moment instead of clipping it. Frames are interleaved; all
// channels of a frame share one gain, so the stereo image does not move.
class MixLimiter {
 public:
  static constexpr float kCeiling = 0.94f;         // about -0.5 dBFS
  static constexpr float kReleaseSeconds = 0.15f;  // time constant of the recovery
  static constexpr float kLookAheadSeconds = 0.0015f;

  MixLimiter(int sampleRate, int channels);

  // Limits in place; what comes out is what went in latency() frames earlier.
  void Process(std::span<float> interleaved);
  std::size_t latency() const { return lookAhead_; }
  float gain() const { return gain_; }

 private:
  struct Need {
    std::size_t frame;
    float gain;
  };

  std::size_t channels_;
  std::size_t lookAhead_;
  float release_;  // per frame: the share of the way back to 1 covered
  std::vector<float> delayed_;   // the last lookAhead_ + 1 frames, a ring
  std::vector<Need> needs_;      // the gains the frames ahead need, rising from the front (a queue)
  std::size_t needsFront_ = 0;
  std::vector<float> ramp_;      // the last lookAhead_ + 1 windowed needs, a ring, and their sum
  double rampSum_;
  std::size_t frame_ = 0;
  float gain_ = 1.0f;
};
