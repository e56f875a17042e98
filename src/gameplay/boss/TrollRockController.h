#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TrollController;

// The troll's boulder in flight: a straight line at constant speed from the hand to the target,
// growing to `bigSize` at mid-flight and shrinking back, which shows its height. Tells the troll when
// it lands; a boulder deactivated in flight never lands.
class TrollRockController : public Component {
 public:
  Ref<TrollController> parent;
  float throwSpeed = 1.0f;  // greater is faster; above 0
  float bigSize = 1.5f;
  Vec2 startPos{};
  Vec2 endPos{};
  Vec3 bigSizeV3{};

  void Start() override;
  void ThrowRock(Vec3 target);

  // Seconds the boulder takes over `distance` world units.
  static float FlightTime(float distance, float throwSpeed);

 private:
  Routine FlyCRTN(float flightTime);
};
