#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A sound held in memory as mono samples in [-1, 1]. Every clip of the game is synthesised in code,
// so a clip is just its name and its samples; the backends convert it to what the device wants.
// A clip may be made from a recipe that runs on first use of its samples: a run without a sound card
// never pays for synthesis, and a run with one can make the clips on a worker thread ahead of time.
// Whichever thread asks first runs the recipe; any other thread asking meanwhile waits for it.
class AudioClip {
 public:
  // The mixer runs at this rate, so clips made at it play from their own samples. 16 kHz of bandwidth
  // holds every partial the synthesiser makes (at 22,050 the upper partials of high notes folded
  // back), at three quarters of the memory and synthesis time that 44,100 would take.
  static constexpr int kSampleRate = 32000;
  using Recipe = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
  AudioClip(std::string name, Recipe recipe, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const;
  int sampleRate() const { return sampleRate_; }
  float length() const;  // seconds
  // The samples are there (made, or given at construction).
  bool ready() const { return ready_.load(std::memory_order_acquire); }

 private:
  std::string name_;
  int sampleRate_;
  mutable Recipe recipe_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
  mutable std::atomic<bool> ready_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;
