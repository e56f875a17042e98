/*
 * Flies the boulder from where it stands to a target and reports the landing to the troll.
 * ThrowRock fixes both ends and the duration; FlyCRTN then moves and scales it frame by frame,
 * holding during a pause.
 */
#include "gameplay/boss/TrollRockController.h"

#include <algorithm>

#include "gameplay/boss/PauseAwareWait.h"
#include "gameplay/boss/TrollController.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"

void TrollRockController::Start() { bigSizeV3 = {bigSize, bigSize, bigSize}; }

// Seven units take 2 seconds at speed 1, so 14 units take 4, or 2 at speed 2.
float TrollRockController::FlightTime(float distance, float speed) { return distance / 7.0f * 2.0f / speed; }

void TrollRockController::ThrowRock(Vec3 target) {
  startPos = transform().position().xy();
  endPos = target.xy();
  StartRoutine(FlyCRTN(FlightTime(Vec2::Distance(startPos, endPos), throwSpeed)));
}

Routine TrollRockController::FlyCRTN(float flightTime) {
  float elapsed = 0.0f;
  const float half = flightTime * 0.5f;
  while (elapsed < flightTime) {
    co_await PauseAwareWait::WhilePaused();
    elapsed += Time::deltaTime;
    // The last frame can carry elapsed past flightTime; the clamp ends the flight exactly on the
    // target.
    const Vec2 at = startPos + (endPos - startPos) * std::clamp(elapsed / flightTime, 0.0f, 1.0f);
    transform().SetPosition({at.x, at.y, 0.0f});
    // With bigSize 1.5 the scale is 1.25 a quarter of the way, 1.5 at half and 1.25 again at three
    // quarters.
    const float size = elapsed < half ? 1.0f + (bigSize - 1.0f) * std::clamp(elapsed / half, 0.0f, 1.0f)
                                      : bigSize + (1.0f - bigSize) * std::clamp((elapsed - half) / half, 0.0f, 1.0f);
    transform().localScale = {size, size, size};
    co_await WaitForEndOfFrame();
  }
  if (parent) parent->StoneLanded();
}
