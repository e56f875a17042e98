#pragma once
#include <vector>

// One second-order filter section (direct form I), a0 normalised to 1. The loudness meter and the
// phone-speaker check are built from these; the design helpers are the usual analog prototypes
// mapped to the sample rate with the bilinear transform, pre-warped at the corner frequency.
class Biquad {
 public:
  Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  static Biquad HighPass(double corner, double q, int sampleRate);
  static Biquad LowPass(double corner, double q, int sampleRate);

  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

  double b0() const { return b0_; }
  double b1() const { return b1_; }
  double b2() const { return b2_; }
  double a1() const { return a1_; }
  double a2() const { return a2_; }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Runs the samples through the sections in turn.
std::vector<double> Filtered(const std::vector<float>& samples, std::vector<Biquad> sections);
