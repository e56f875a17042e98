/*
 * Keeps keyframes sorted by time and evaluates the cubic Hermite segment around a given time. The
 * factories and the constructor add keys through AddKey, and the binary search in Evaluate relies
 * on the order it keeps.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float dt = timeEnd - timeStart;
  const float slope = dt != 0.0f ? (valueEnd - valueStart) / dt : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // A key with an equal time goes after those already there, so between the curve's ends the one
  // added last gives the value at that time.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The checks above leave time strictly inside the keys, so next is neither the first key nor the
  // end.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  // EaseInOut(0, 0, 1, 1) at 0.25 has flat tangents, so the result is h01 = -0.03125 + 0.1875 =
  // 0.15625.
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}
