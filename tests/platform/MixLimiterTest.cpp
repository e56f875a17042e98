#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/MixLimiter.h"

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: a sine of that amplitude on the left, half of it on the right.
std::vector<float> Stereo(float amplitude, float seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate) * 2);
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    const float v = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kRate);
    s[2 * i] = v;
    s[2 * i + 1] = 0.5f * v;
  }
  return s;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
  float p = 0.0f;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(MixLimiter, KeepsEverySumUnderFullScaleAndLeavesQuietMixesAlone) {
  struct Case {
    float amplitude;
    bool limited;
  };
  const Case cases[] = {{0.3f, false}, {0.9f, false}, {1.0f, true}, {2.4f, true}, {8.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amplitude);
    const std::vector<float> in = Stereo(c.amplitude, 0.5f);
    std::vector<float> out = in;
    MixLimiter limiter(kRate, 2);
    limiter.Process(out);
    EXPECT_LE(Peak(out), MixLimiter::kCeiling + 1e-6f);
    const std::size_t delay = limiter.latency() * 2;
    if (!c.limited) {
      EXPECT_TRUE(std::equal(in.begin(), in.end() - static_cast<std::ptrdiff_t>(delay), out.begin() + static_cast<std::ptrdiff_t>(delay)));
    } else {
      EXPECT_GT(Peak(out), 0.9f * MixLimiter::kCeiling) << "limited far more than needed";
    }
    // A limited wave keeps its shape: no run of equal loud samples, as a clipper would leave.
    for (std::size_t i = 2; i < out.size(); i += 2)
      ASSERT_FALSE(std::abs(out[i]) > 0.5f && out[i] == out[i - 2]) << "flat top at frame " << i / 2;
    // One gain for both channels: the right stays half the left.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_NEAR(out[i + 1], 0.5f * out[i], 1e-6f);
  }
}

// A short pile-up dips the mix for a moment; the level comes back after it, in blocks of any size.
TEST(MixLimiter, RecoversAfterAPeakAcrossBlocks) {
  std::vector<float> mix = Stereo(3.0f, 0.05f);
  const std::vector<float> after = Stereo(0.5f, 1.0f);
  mix.insert(mix.end(), after.begin(), after.end());
  MixLimiter limiter(kRate, 2);
  for (std::size_t at = 0; at < mix.size(); at += 2048)
    limiter.Process(std::span<float>(mix).subspan(at, std::min<std::size_t>(2048, mix.size() - at)));
  EXPECT_LE(Peak(mix), MixLimiter::kCeiling + 1e-6f);
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(Peak(mix, mix.size() - kRate / 5), 0.5f, 0.01f);
}

}  // namespace
