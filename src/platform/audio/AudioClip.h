#pragma once
#include <memory>
#include <string>
#include <vector>

// A sound held in memory as mono samples in [-1, 1]. Every clip of the game is synthesised in code,
// so a clip is just its name and its samples; the backends convert it to what the device wants.
class AudioClip {
 public:
  static constexpr int kSampleRate = 22050;  // plenty for short effects and chiptune-like music

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  float length() const;  // seconds

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

using ClipRef = std::shared_ptr<const AudioClip>;
