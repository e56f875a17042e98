#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

enum class Wave { Sine, Triangle, Square, Saw };

// One enveloped voice: a linear attack, then an exponential decay, ending in a short fade so that
// nothing clicks. Times are seconds from the start of the buffer.
struct Tone {
  Wave wave = Wave::Sine;
  float start = 0.0f;
  float duration = 0.1f;
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // glides exponentially towards it; 0 keeps the pitch
  float amplitude = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;         // time constant of the decay; 0 holds the level
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float vibratoRate = 5.0f;   // Hz
};

// Filtered noise with the same envelope as a Tone: cutoff sets how bright it is.
struct NoiseBurst {
  float start = 0.0f;
  float duration = 0.1f;
  float amplitude = 0.5f;
  float attack = 0.002f;
  float decay = 0.0f;
  float cutoff = 4000.0f;  // Hz of a one-pole low-pass
  float endCutoff = 0.0f;  // sweeps towards it; 0 keeps the cutoff
  float highPass = 0.0f;   // Hz; removes the rumble below it (0: none)
};

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one period long.
struct Pluck {
  float start = 0.0f;
  float duration = 0.5f;
  float frequency = 220.0f;
  float amplitude = 0.5f;
  float damping = 0.996f;     // per pass of the loop; lower dies faster
  float brightness = 0.5f;    // 0..1: share of the fresh noise against its smoothed form
};

// Builds a clip sample by sample. Sounds are written additively into one mono buffer; a looping
// buffer wraps what runs past its end back to its beginning, so the loop has no seam.
class Synth {
 public:
  explicit Synth(float seconds, bool loop = false, std::uint32_t seed = 1, int sampleRate = AudioClip::kSampleRate);

  void Add(const Tone& tone);
  void Add(const NoiseBurst& noise);
  void Add(const Pluck& pluck);
  // A feedback echo over the whole buffer. A one-shot buffer grows until the echo has died away,
  // so the repeats are never cut off at its end.
  void Echo(float delaySeconds, float feedback);

  enum class Measure {
    LoudestBlock,  // effects: their loudest 400 ms
    Integrated,    // music: gated over the whole track
  };
  // Scales the buffer to that loudness (LUFS, see Loudness) and hands the samples over. A one-shot
  // buffer ends in a fade of kEndFade, so that whatever still rings at its end does not click.
  // The gain never takes a sample past kPeakCeiling: a recipe too spiky for its loudness stays
  // quieter, and the bank's tests say which one.
  std::vector<float> Finish(float loudness, Measure measure);
  static constexpr float kEndFade = 0.025f;
  static constexpr float kPeakCeiling = 0.9f;

  float seconds() const;
  static float NoteFrequency(int midiNote);

 private:
  int SampleAt(float seconds) const;
  void Mix(int index, float value);
  float NextNoise();

  int sampleRate_;
  bool loop_;
  std::uint32_t noiseState_;
  std::vector<float> buffer_;
};
