/*
 * Designs second-order filters and runs samples through them; the two designs share one
 * denominator and differ only in the numerator.
 */
#include "platform/audio/Biquad.h"

#include <cmath>
#include <numbers>

namespace {
// k = tan(pi f / fs): the pre-warped corner, so the digital corner lands exactly on f.
double Warped(double corner, int sampleRate) { return std::tan(std::numbers::pi * corner / sampleRate); }
}  // namespace

Biquad Biquad::HighPass(double corner, double q, int sampleRate) {
  const double k = Warped(corner, sampleRate);
  const double d = 1.0 + k / q + k * k;
  // The numerator sums to (1 - 2 + 1) / d = 0, so a constant input dies away.
  return Biquad(1.0 / d, -2.0 / d, 1.0 / d, 2.0 * (k * k - 1.0) / d, (1.0 - k / q + k * k) / d);
}

Biquad Biquad::LowPass(double corner, double q, int sampleRate) {
  const double k = Warped(corner, sampleRate);
  const double d = 1.0 + k / q + k * k;
  // Numerator and denominator both sum to 4k^2 / d, so a constant input settles at gain 1.
  return Biquad(k * k / d, 2.0 * k * k / d, k * k / d, 2.0 * (k * k - 1.0) / d, (1.0 - k / q + k * k) / d);
}

// The sections are taken by value, so filtering leaves the history in the caller's own filters
// untouched.
std::vector<double> Filtered(const std::vector<float>& samples, std::vector<Biquad> sections) {
  std::vector<double> out(samples.begin(), samples.end());
  for (Biquad& section : sections)
    for (double& x : out) x = section.Process(x);
  return out;
}
