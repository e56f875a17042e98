/*
 * Synthesises clips as mono float samples. The Add overloads turn start and duration into sample
 * positions, shape a source signal with an EnvelopeStepper and sum it into the shared buffer
 * through Mix, which decides what happens past the end. Echo reworks what the buffer already
 * holds, so sounds added after it stay dry. Finish scales the result and moves the buffer out, so
 * it must be the last call. Noise bursts and plucks draw from one generator state, so changing
 * their order changes the samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/Loudness.h"

namespace {
constexpr int kTableSize = 2048;
// Seconds of fade at the end of every voice (at most a quarter of the voice): long enough that a
// note cut while still loud ends softly rather than with a click.
constexpr float kFade = 0.015f;
// Decays stop here: below it nothing is heard, and denormal floats would make the maths crawl.
constexpr float kSilent = 1e-6f;

// The extra entry lets Sine read t[i + 1] at i = 2047.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(2.0f * std::numbers::pi_v<float> * i / kTableSize);
    return t;
  }();
  return table;
}

// Phase in [0, 1). A table look-up is several times faster than std::sin and clean enough here.
float Sine(float phase) {
  const float x = phase * kTableSize;
  const int i = std::min(static_cast<int>(x), kTableSize - 1);  // rounding can give phase * size == size
  const float f = x - static_cast<float>(i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

float Wrap(float phase) { return phase - std::floor(phase); }

// Only the first few harmonics: soft enough for a low sample rate, with no audible aliasing.
float Oscillator(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Square:
      // Sine accepts phases in [0, 1) only, so the harmonics go through Wrap: at phase 0.4 the
      // third is at 1.2, read as 0.2.
      return Sine(phase) + Sine(Wrap(3 * phase)) / 3.0f + Sine(Wrap(5 * phase)) / 5.0f + Sine(Wrap(7 * phase)) / 7.0f;
    case Wave::Saw:
      return Sine(phase) - Sine(Wrap(2 * phase)) / 2.0f + Sine(Wrap(3 * phase)) / 3.0f - Sine(Wrap(4 * phase)) / 4.0f +
             Sine(Wrap(5 * phase)) / 5.0f;
  }
  return 0.0f;
}

// The envelope of a voice, stepped sample by sample (an exp per sample would dominate the cost).
class EnvelopeStepper {
 public:
  EnvelopeStepper(float duration, float attack, float decay, int sampleRate)
      : attackSamples_(static_cast<int>(attack * sampleRate)),
        total_(static_cast<int>(std::lround(duration * sampleRate))),
        fadeSamples_(std::max(1, std::min(static_cast<int>(kFade * sampleRate), total_ / 4))),
        decayFactor_(decay > 0.0f ? std::exp(-1.0f / (decay * static_cast<float>(sampleRate))) : 1.0f) {}

  float Next() {
    // held_ shrinks only once the attack is over, so the decay starts from full level. With no
    // attack the division is never reached.
    float level = i_ < attackSamples_ ? static_cast<float>(i_) / static_cast<float>(attackSamples_) : held_;
    if (i_ >= attackSamples_) held_ = held_ > kSilent ? held_ * decayFactor_ : 0.0f;
    const int left = total_ - i_;
    if (left < fadeSamples_) level *= static_cast<float>(std::max(0, left)) / static_cast<float>(fadeSamples_);
    ++i_;
    return level;
  }

 private:
  int attackSamples_;
  int total_;
  int fadeSamples_;
  float decayFactor_;
  float held_ = 1.0f;
  int i_ = 0;
};

// Coefficient a of the filter step y += a * (x - y): 0 at a cutoff of 0, nearing 1 as it rises.
// 1000 Hz at 48000 samples per second gives about 0.12.
float OnePole(float cutoff, int sampleRate) {
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
}
}  // namespace

// A seed of 0 becomes 1 because a xorshift state of 0 would stay 0. The buffer gets at least one
// sample.
Synth::Synth(float seconds, bool loop, std::uint32_t seed, int sampleRate)
    : sampleRate_(sampleRate),
      loop_(loop),
      noiseState_(seed ? seed : 1),
      buffer_(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(sampleRate))), 0.0f) {}

float Synth::seconds() const { return static_cast<float>(buffer_.size()) / static_cast<float>(sampleRate_); }

float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

int Synth::SampleAt(float seconds) const { return static_cast<int>(std::lround(seconds * sampleRate_)); }

// In a loop of 1000 samples index 1010 lands on 10; a one-shot drops it.
void Synth::Mix(int index, float value) {
  const int size = static_cast<int>(buffer_.size());
  if (loop_)
    while (index >= size) index -= size;  // a tail rarely wraps more than once; no division per sample
  if (index >= 0 && index < size) buffer_[index] += value;
}

float Synth::NextNoise() {
  // xorshift32: cheap, and the same seed always gives the same clip.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Tone& tone) {
  const int first = SampleAt(tone.start);
  const int count = SampleAt(tone.duration);
  const float dt = 1.0f / static_cast<float>(sampleRate_);
  // The count-th root of the whole ratio, applied once per sample: halfway from 440 to 880 Hz the
  // pitch is about 622 Hz.
  const float glide = tone.endFrequency > 0.0f && count > 0
                          ? std::pow(tone.endFrequency / tone.frequency, 1.0f / static_cast<float>(count))
                          : 1.0f;
  EnvelopeStepper envelope(tone.duration, tone.attack, tone.decay, sampleRate_);
  float frequency = tone.frequency;
  float phase = 0.0f;
  float vibrato = 0.0f;
  for (int i = 0; i < count; ++i) {
    Mix(first + i, tone.amplitude * envelope.Next() * Oscillator(tone.wave, phase));
    // Vibrato bends a copy, so it does not build up in the glide. Adding to the phase step by step
    // keeps the wave continuous while the pitch moves.
    float f = frequency;
    if (tone.vibratoDepth > 0.0f) {
      f *= 1.0f + tone.vibratoDepth * Sine(vibrato);
      vibrato = Wrap(vibrato + tone.vibratoRate * dt);
    }
    phase = Wrap(phase + f * dt);
    frequency *= glide;
  }
}

void Synth::Add(const NoiseBurst& noise) {
  const int first = SampleAt(noise.start);
  const int count = SampleAt(noise.duration);
  const float a0 = OnePole(noise.cutoff, sampleRate_);
  const float a1 = noise.endCutoff > 0.0f ? OnePole(noise.endCutoff, sampleRate_) : a0;
  const float hp = noise.highPass > 0.0f ? OnePole(noise.highPass, sampleRate_) : 0.0f;
  EnvelopeStepper envelope(noise.duration, noise.attack, noise.decay, sampleRate_);
  float low = 0.0f;
  float rumble = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float a = a0 + (a1 - a0) * (count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f);
    low += a * (NextNoise() - low);
    // A second low-pass tracks the slow part of low, and subtracting it leaves the highs. With hp
    // at 0, rumble stays 0.
    rumble += hp * (low - rumble);
    Mix(first + i, noise.amplitude * envelope.Next() * (low - rumble));
  }
}

void Synth::Add(const Pluck& pluck) {
  // The period in whole samples sets the pitch: 220 Hz at 44100 samples per second gives 200. At
  // least 2, so that at and next differ.
  const int period = std::max(2, static_cast<int>(std::lround(sampleRate_ / pluck.frequency)));
  std::vector<float> line(static_cast<std::size_t>(period));
  float smooth = 0.0f;
  for (float& s : line) {
    const float n = NextNoise();
    smooth += 0.5f * (n - smooth);
    s = pluck.brightness * n + (1.0f - pluck.brightness) * smooth;
  }
  const int first = SampleAt(pluck.start);
  const int count = SampleAt(pluck.duration);
  EnvelopeStepper envelope(pluck.duration, 0.0f, 0.0f, sampleRate_);
  int at = 0;
  for (int i = 0; i < count; ++i) {
    const int next = at + 1 == period ? 0 : at + 1;
    const float out = line[at];
    // Averaging neighbours wears down high frequencies faster than low ones, so the string darkens
    // as it rings. This is its decay; the envelope only adds the end fade.
    const float damped = pluck.damping * 0.5f * (line[at] + line[next]);
    line[at] = std::abs(damped) > kSilent ? damped : 0.0f;
    at = next;
    Mix(first + i, pluck.amplitude * envelope.Next() * out);
  }
}

void Synth::Echo(float delaySeconds, float feedback) {
  const int delay = SampleAt(delaySeconds);
  if (delay <= 0 || delay >= static_cast<int>(buffer_.size()) || feedback <= 0.0f || feedback >= 1.0f) return;
  if (!loop_) {
    // Repeats until they are 50 dB down.
    const int repeats = static_cast<int>(std::ceil(std::log(0.003f) / std::log(feedback)));
    // Feedback 0.5 gives ceil(8.38) = 9 repeats, so the buffer grows by nine delays.
    buffer_.resize(buffer_.size() + static_cast<std::size_t>(repeats * delay), 0.0f);
  }
  const int size = static_cast<int>(buffer_.size());
  // Must run forwards: each read then sees a sample that already holds its own echo, so at
  // feedback 0.5 a 1 returns as 0.5, then 0.25.
  for (int i = delay; i < size; ++i) buffer_[i] += feedback * buffer_[i - delay];
}

std::vector<float> Synth::Finish(float loudness, Measure measure) {
  const double measured = measure == Measure::Integrated ? Loudness::Integrated(buffer_, sampleRate_)
                                                         : Loudness::LoudestBlock(buffer_, sampleRate_);
  float loudest = 0.0f;
  for (float s : buffer_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f && measured > Loudness::kSilence) {
    // Raising -22 to -16 asks for a gain of about 2, but with a loudest sample of 0.6 the ceiling
    // allows only 0.9 / 0.6 = 1.5.
    const float gain = std::min(static_cast<float>(std::pow(10.0, (loudness - measured) / 20.0)), kPeakCeiling / loudest);
    for (float& s : buffer_) s *= gain;
  }
  // Done after scaling, so the fade does not affect the measurement, and it only lowers samples,
  // so the ceiling still holds.
  if (!loop_) {
    // A raised-cosine fade: no corner at its start, none at the last sample.
    const int fade = std::min(static_cast<int>(buffer_.size()), SampleAt(kEndFade));
    for (int i = 0; i < fade; ++i) {
      const float x = static_cast<float>(i + 1) / static_cast<float>(fade + 1);
      buffer_[buffer_.size() - 1 - static_cast<std::size_t>(i)] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
    }
  }
  return std::move(buffer_);
}
