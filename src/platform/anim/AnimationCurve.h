#pragma once
#include <vector>

// A curve through keyframes, evaluated with cubic Hermite segments. A key's tangents are slopes
// (value per unit of time) on its two sides; an infinite tangent holds the value until the next key.
// Outside its keys the curve holds the first or last value.
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Starts and ends flat: slow, fast, slow.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Keeps the keys ordered by time.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};
