/*
 * Flies an arrow to its target and strikes it on contact. Launch waits until the shooter has set
 * the target, then FlyToTarget moves the arrow frame by frame, while the trigger callback deals
 * the hit and starts Impact. Both routines end by destroying the arrow's object.
 */
#include "gameplay/Arrow.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameplayManager.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

void Arrow::Start() { StartRoutine(Launch()); }

Routine Arrow::Launch() {
  co_await WaitWhile([this] { return !target; });
  co_await FlyToTarget();
}

Routine Arrow::FlyToTarget() {
  if (!target) {
    world().Destroy(&gameObject());
    co_return;
  }
  const Vec3 here = transform().position();
  const Vec3 there = target->transform.position();
  transform().SetRotation(std::atan2(there.y - here.y, there.x - here.x) * 57.29578f);
  float elapsed = 0.0f;
  const Vec3 start = here;
  lastTargetPos = there;
  if (trail) trail->Play();
  while (elapsed < moveTime) {
    // Paused frames add no flight time. The position is blended from the fixed start to the
    // target's latest place: with moveTime 0.3 and 0.15 elapsed, t is 0.5 and the arrow is
    // halfway. If the target vanishes, the arrow flies on to lastTargetPos.
    if (!(GameplayManager::Instance && GameplayManager::Instance->paused)) {
      if (target) lastTargetPos = target->transform.position();
      elapsed += Time::deltaTime;
      const float t = std::clamp(elapsed / moveTime, 0.0f, 1.0f);
      transform().SetPosition({start.x + (lastTargetPos.x - start.x) * t, start.y + (lastTargetPos.y - start.y) * t, 0.0f});
    }
    co_await WaitForEndOfFrame();
  }
  co_await WaitForEndOfFrame();
  world().Destroy(&gameObject());
}

void Arrow::OnTriggerEnter2D(Collider2D& other) {
  // Other units crossed on the way are ignored, and so is every contact once the target is gone.
  if (!target || &other.gameObject() != target.get()) return;
  // An arrow strikes once: the boss's body and its other colliders may each report the arrow.
  if (struck_) return;
  struck_ = true;
  GameObject& victim = other.gameObject();
  if (victim.CompareTag("Friendly unit") || victim.CompareTag("Enemy unit")) {
    if (Unit* u = victim.GetComponent<Unit>()) u->Kill();
  } else if (victim.CompareTag("Boss")) {
    if (Boss* boss = victim.GetComponent<Boss>()) boss->ArrowHit();
  }
  StartRoutine(Impact());
}

Routine Arrow::Impact() {
  if (hit) hit->Play();
  co_await WaitForSeconds(0.5f);
  world().Destroy(&gameObject());
}
