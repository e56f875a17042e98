/*
 * Samples are either given at construction or made by the recipe on the first call that needs
 * them, length() included.
 */
#include "platform/audio/AudioClip.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), samples_(std::move(samples)),
      ready_(true) {}

AudioClip::AudioClip(std::string name, Recipe recipe, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), recipe_(std::move(recipe)) {}

const std::vector<float>& AudioClip::samples() const {
  if (!ready()) {
    std::call_once(made_, [this] {
      if (recipe_) samples_ = recipe_();
      recipe_ = nullptr;  // what it captured is not needed any more
      // Stored after samples_ is written, so a thread that sees ready() true also sees the
      // finished samples and can skip call_once.
      ready_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

float AudioClip::length() const { return static_cast<float>(samples().size()) / static_cast<float>(sampleRate_); }
