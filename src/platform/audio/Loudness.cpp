#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// ITU-R BS.1770-4, Annex 1, Tables 1 and 2: the two K-weighting sections at 48 kHz.
constexpr double kShelfB[] = {1.53512485958697, -2.69169618940638, 1.19839281085285};
constexpr double kShelfA[] = {-1.69065929318241, 0.73248077421585};
constexpr double kHighPassB[] = {1.0, -2.0, 1.0};
constexpr double kHighPassA[] = {-1.99004745483398, 0.99007225036621};
constexpr int kTableRate = 48000;

constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kBlockStep = Loudness::kBlockSeconds / 4;  // 75 % overlap

// Butterworth sections of a fourth-order filter.
constexpr double kButterworthQ[] = {0.54119610014619698, 1.3065629648763766};

// The analog prototype behind a pre-warped bilinear biquad, read back from its 48 kHz coefficients,
// so that the same filter can be drawn at any sample rate. With k = tan(pi f0 / fs) and
// d = 1 + k/q + k^2 the denominator is (1, 2(k^2 - 1)/d, (1 - k/q + k^2)/d).
struct Prototype {
  double corner;  // Hz
  double q;
  double k48, d48;
};

Prototype FromTable(const double (&a)[2]) {
  const double minus = 1.0 - a[0] + a[1];
  const double k2 = (1.0 + a[0] + a[1]) / minus;
  const double kOverQ = 2.0 * (1.0 - a[1]) / minus;
  const double k = std::sqrt(k2);
  return {std::atan(k) * kTableRate / std::numbers::pi, k / kOverQ, k, 4.0 / minus};
}

Biquad Shelf(int sampleRate) {
  const Prototype p = FromTable(kShelfA);
  // The numerator of the shelf is (vh + vb k/q + k^2, 2(k^2 - vh), vh - vb k/q + k^2) / d.
  const double vh = p.k48 * p.k48 - kShelfB[1] * p.d48 / 2.0;
  const double vb = (kShelfB[0] - kShelfB[2]) * p.d48 / 2.0 / (p.k48 / p.q);
  const double k = std::tan(std::numbers::pi * p.corner / sampleRate);
  const double d = 1.0 + k / p.q + k * k;
  return Biquad((vh + vb * k / p.q + k * k) / d, 2.0 * (k * k - vh) / d, (vh - vb * k / p.q + k * k) / d,
                2.0 * (k * k - 1.0) / d, (1.0 - k / p.q + k * k) / d);
}

Biquad RevisedLowFrequencyB(int sampleRate) {
  const Prototype p = FromTable(kHighPassA);
  const double k = std::tan(std::numbers::pi * p.corner / sampleRate);
  const double d = 1.0 + k / p.q + k * k;
  // The table's numerator is (1, -2, 1) unscaled: keep its gain relative to the normalised form.
  const double g = p.d48 / d;
  return Biquad(kHighPassB[0] * g, kHighPassB[1] * g, kHighPassB[2] * g, 2.0 * (k * k - 1.0) / d,
                (1.0 - k / p.q + k * k) / d);
}

double Energy(const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) sum += v * v;
  return sum;
}
}  // namespace

std::vector<Biquad> Loudness::KWeighting(int sampleRate) { return {Shelf(sampleRate), RevisedLowFrequencyB(sampleRate)}; }

double Loudness::FromMeanSquare(double meanSquare) {
  return meanSquare > 0.0 ? std::max(kSilence, -0.691 + 10.0 * std::log10(meanSquare)) : kSilence;
}

std::vector<double> Loudness::BlockPowers(const std::vector<float>& samples, int sampleRate) {
  // Sums over 100 ms steps, four to a block: a minute of music needs no second copy of itself.
  std::vector<Biquad> k = KWeighting(sampleRate);
  const auto step = static_cast<std::size_t>(kBlockStep * sampleRate);
  const std::size_t block = 4 * step;
  std::vector<double> steps;
  double sum = 0.0, total = 0.0;
  std::size_t inStep = 0;
  for (float x : samples) {
    const double y = k[1].Process(k[0].Process(x));
    sum += y * y;
    if (++inStep == step) {
      steps.push_back(sum);
      total += sum;
      sum = 0.0;
      inStep = 0;
    }
  }
  std::vector<double> powers;
  if (samples.empty()) return powers;
  if (samples.size() <= block) {
    powers.push_back((total + sum) / static_cast<double>(samples.size()));
    return powers;
  }
  for (std::size_t i = 0; i + 4 <= steps.size(); ++i)
    powers.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / static_cast<double>(block));
  return powers;
}

double Loudness::Integrated(const std::vector<float>& samples, int sampleRate) {
  const std::vector<double> powers = BlockPowers(samples, sampleRate);
  auto gatedMean = [&](double gate) {
    double sum = 0.0;
    int count = 0;
    for (double p : powers)
      if (FromMeanSquare(p) > gate) {
        sum += p;
        ++count;
      }
    return count > 0 ? sum / count : 0.0;
  };
  const double ungated = gatedMean(kAbsoluteGate);
  if (ungated <= 0.0) return kSilence;
  return FromMeanSquare(gatedMean(FromMeanSquare(ungated) + kRelativeGate));
}

double Loudness::LoudestBlock(const std::vector<float>& samples, int sampleRate) {
  const std::vector<double> powers = BlockPowers(samples, sampleRate);
  const double loudest = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
  return FromMeanSquare(loudest);
}

std::vector<float> Loudness::PhoneSpeaker(const std::vector<float>& samples, int sampleRate) {
  std::vector<Biquad> sections;
  for (double q : kButterworthQ) sections.push_back(Biquad::HighPass(300.0, q, sampleRate));
  const std::vector<double> out = Filtered(samples, sections);
  return {out.begin(), out.end()};
}

double Loudness::LowShare(const std::vector<float>& samples, int sampleRate) {
  std::vector<Biquad> sections;
  for (double q : kButterworthQ) sections.push_back(Biquad::LowPass(250.0, q, sampleRate));
  const double total = Energy(std::vector<double>(samples.begin(), samples.end()));
  return total > 0.0 ? std::min(1.0, Energy(Filtered(samples, sections)) / total) : 0.0;
}
