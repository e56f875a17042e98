/*
 * Feeds synthetic sine tones of known level to the Loudness functions and compares the readings
 * with figures that can be worked out by hand. Sine makes each clip as one channel of floats, so
 * amplitude, length and sample rate are exact inputs. Some cases check absolute values, while
 * others subtract two readings so that the tone's own level cancels out. The cases share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Loudness.h"

namespace {

// The length is cut down to whole samples. Each phase comes from the index in double precision, so
// no rounding error builds up along the clip.
std::vector<float> Sine(double frequency, double amplitude, double seconds, int rate) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
  return s;
}

// The meter's reference point: a full-scale 997 Hz sine in one channel reads -3.01 LUFS, whatever the rate.
TEST(Loudness, AFullScaleSineReadsMinusThreeAtEveryRate) {
  for (int rate : {22050, 32000, 44100, 48000}) {
    SCOPED_TRACE(rate);
    const auto tone = Sine(997.0, 1.0, 2.0, rate);
    EXPECT_NEAR(Loudness::Integrated(tone, rate), -3.01, 0.05);
    EXPECT_NEAR(Loudness::LoudestBlock(tone, rate), -3.01, 0.05);
    // A tenth of the amplitude is 20 * log10(0.1) = -20 dB, hence -3.01 - 20 = -23.01.
    EXPECT_NEAR(Loudness::LoudestBlock(Sine(997.0, 0.1, 2.0, rate), rate), -23.01, 0.05);
  }
}

TEST(Loudness, KWeightingAt48kHzIsTheStandardsTable) {
  const auto k = Loudness::KWeighting(48000);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_NEAR(k[0].b0(), 1.53512485958697, 1e-9);
  EXPECT_NEAR(k[0].b1(), -2.69169618940638, 1e-9);
  EXPECT_NEAR(k[0].b2(), 1.19839281085285, 1e-9);
  EXPECT_NEAR(k[0].a1(), -1.69065929318241, 1e-9);
  EXPECT_NEAR(k[0].a2(), 0.73248077421585, 1e-9);
  EXPECT_NEAR(k[1].b0(), 1.0, 1e-9);
  EXPECT_NEAR(k[1].b1(), -2.0, 1e-9);
  EXPECT_NEAR(k[1].a1(), -1.99004745483398, 1e-9);
  EXPECT_NEAR(k[1].a2(), 0.99007225036621, 1e-9);
}

// The weighting's shape: about +4 dB for the highs, the deep bass well down.
TEST(Loudness, WeighsHighsUpAndDeepBassDown) {
  constexpr int kRate = 44100;
  const double reference = Loudness::LoudestBlock(Sine(997.0, 0.5, 1.0, kRate), kRate);
  struct Case {
    double frequency, low, high;  // expected difference from 1 kHz, LU
  };
  const Case cases[] = {{8000.0, 3.0, 4.5}, {100.0, -2.5, 0.0}, {20.0, -20.0, -10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    // Both tones have the same amplitude and length, so the difference shows the weighting alone.
    const double d = Loudness::LoudestBlock(Sine(c.frequency, 0.5, 1.0, kRate), kRate) - reference;
    EXPECT_GE(d, c.low);
    EXPECT_LE(d, c.high);
  }
}

TEST(Loudness, GatingIgnoresSilenceAndQuietStretches) {
  constexpr int kRate = 44100;
  std::vector<float> clip = Sine(997.0, 1.0, 3.0, kRate);
  clip.resize(clip.size() * 2, 0.0f);  // 3 s of silence after the tone: only the blocks across its end count
  const double tone = Loudness::Integrated(clip, kRate);
  // The tolerance is wider here because blocks that are part tone and part silence pull the mean
  // down: a half-filled one reads about 3 LU lower.
  EXPECT_NEAR(tone, -3.01, 0.3);
  const auto quiet = Sine(997.0, 0.01, 3.0, kRate);  // 40 LU under: below the relative gate
  clip.insert(clip.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(Loudness::Integrated(clip, kRate), tone, 0.01);
  const auto near = Sine(997.0, 0.5, 3.0, kRate);  // 6 LU under: inside the gate, so it counts
  clip.insert(clip.end(), near.begin(), near.end());
  // Half the amplitude carries a quarter of the power. Two equal stretches average (1 + 0.25) / 2
  // = 0.625, about 2 LU down, so a drop of 1 is a loose bound.
  EXPECT_LT(Loudness::Integrated(clip, kRate), tone - 1.0);
  EXPECT_EQ(Loudness::Integrated(std::vector<float>(kRate, 0.0f), kRate), Loudness::kSilence);
  // An empty clip gives the same exact marker as an all-zero one.
  EXPECT_EQ(Loudness::LoudestBlock({}, kRate), Loudness::kSilence);
}

TEST(Loudness, BassShareAndPhoneSpeakerLoss) {
  constexpr int kRate = 44100;
  struct Case {
    double frequency, lowShareMin, lowShareMax, lossMin, lossMax;
  };
  // 80 Hz must be nearly all bass and mostly lost, 2000 Hz must pass almost untouched, and 300 Hz
  // falls in the transition between them.
  const Case cases[] = {{80.0, 0.95, 1.0, 20.0, 60.0}, {2000.0, 0.0, 0.01, 0.0, 0.2}, {300.0, 0.1, 0.5, 2.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    const auto tone = Sine(c.frequency, 0.5, 1.0, kRate);
    const double share = Loudness::LowShare(tone, kRate);
    EXPECT_GE(share, c.lowShareMin);
    EXPECT_LE(share, c.lowShareMax);
    const double loss =
        Loudness::LoudestBlock(tone, kRate) - Loudness::LoudestBlock(Loudness::PhoneSpeaker(tone, kRate), kRate);
    EXPECT_GE(loss, c.lossMin);
    EXPECT_LE(loss, c.lossMax);
  }
}

}  // namespace
