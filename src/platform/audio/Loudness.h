#pragma once
#include <vector>

#include "platform/audio/Biquad.h"

// Loudness as listeners hear it, measured the broadcast way (ITU-R BS.1770-4): the signal is
// K-weighted (a high shelf for the head, a high-pass for what the ear barely hears), squared and
// averaged over 400 ms blocks; -0.691 dB makes a full-scale 1 kHz sine in one channel read -3.01.
// Clips are mono, so the one channel has weight 1. Results are in LUFS; silence reads kSilence.
class Loudness {
 public:
  static constexpr double kSilence = -120.0;
  static constexpr double kBlockSeconds = 0.4;

  // The two K-weighting sections for a sample rate.
  static std::vector<Biquad> KWeighting(int sampleRate);

  // Gated programme loudness over the whole clip: 400 ms blocks every 100 ms, blocks under -70 LUFS
  // dropped, then blocks more than 10 LU under the rest dropped. For the music.
  static double Integrated(const std::vector<float>& samples, int sampleRate);
  // The loudest 400 ms block (the whole clip when it is shorter): how loud an effect comes across,
  // since most effects are over well within the 3 s of a short-term window.
  static double LoudestBlock(const std::vector<float>& samples, int sampleRate);

  // The clip as a small phone speaker gives it back: nothing below about 300 Hz (fourth order).
  static std::vector<float> PhoneSpeaker(const std::vector<float>& samples, int sampleRate);
  // Share of the clip's energy below 250 Hz, 0 to 1 (a fourth-order low-pass at 250 Hz).
  static double LowShare(const std::vector<float>& samples, int sampleRate);

  // Loudness of a mean square of K-weighted samples.
  static double FromMeanSquare(double meanSquare);

 private:
  // Mean squares of the K-weighted 400 ms blocks, one every 100 ms.
  static std::vector<double> BlockPowers(const std::vector<float>& samples, int sampleRate);
};
