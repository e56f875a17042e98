#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame deltas summed in single precision miss exact event times by a few ulps.
constexpr float kEpsilon = 1e-5f;
// A looping step longer than this many passes skips the whole passes beyond it.
constexpr int kMaxPasses = 256;
}  // namespace

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
  const auto at = std::upper_bound(events.begin(), events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(eventName)});
  return *this;
}

AnimationClip::Step AnimationClip::Advance(Playhead& head, float seconds, bool loop) const {
  Step step;
  float remaining = std::max(0.0f, seconds);
  const float length = std::max(0.0f, duration);
  if (loop && length > 0.0f && remaining > length * kMaxPasses) remaining = std::fmod(remaining, length);
  const auto fireBetween = [&](float from, bool fromStart, float to) {
    for (const auto& e : events)
      if ((fromStart || e.time > from + kEpsilon) && e.time <= to + kEpsilon) step.fired.push_back(e.name);
  };
  for (int pass = 0; pass <= kMaxPasses; ++pass) {
    if (!loop && !head.fresh && head.time >= length) {
      step.ended = true;
      step.leftover = remaining;
      return step;
    }
    const float target = head.time + remaining;
    if (target < length - kEpsilon) {
      fireBetween(head.time, head.fresh, target);
      head = {target, false};
      return step;
    }
    fireBetween(head.time, head.fresh, length);
    remaining = std::max(0.0f, target - length);
    ++step.completions;
    if (!loop) {
      head = {length, false};
      step.ended = true;
      step.leftover = remaining;
      return step;
    }
    head = {0.0f, true};
    // An empty looping clip would pass forever; one pass per step is enough.
    if (remaining <= 0.0f || length <= 0.0f) return step;
  }
  return step;
}

float AnimationClip::NormalizedTime(const Playhead& head) const {
  return duration > 0.0f ? head.time / duration : 1.0f;
}
