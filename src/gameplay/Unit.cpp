/*
 * Moves one soldier along its path and ends its life through fights, danger zones or a watchdog.
 * The walk, attack, death and watchdog run as separate routines that share flags: animation events
 * set hitLanded and died, which release the attack and death routines, while dead and
 * followingPath tell the watchdog when to remove the soldier. The walk is started from outside
 * through StartFollowPath, and a collision stops it for good.
 */
#include "gameplay/Unit.h"

#include <algorithm>

#include "services/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "helpers/SpriteSorting.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
void Play(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->Play(name);
}
}  // namespace

bool Unit::Paused() const { return GameplayManager::Instance && GameplayManager::Instance->paused; }

void Unit::Start() {
  // The attack and death routines wait for flags that only these events set.
  if (skeleton) skeleton->SubscribeEvents([this](const std::string& name) { OnAnimationEvent(name); });
  // The walk starts before the first frame; a unit whose walk has already ended there (no path)
  // stands idle instead of running on the spot until the watchdog takes it.
  currentAnimation = followingPath ? "trcanje3" : "idle";
  Show(currentAnimation, true);
  dead = false;
  followingPath = false;
  timesCheckedPath = 0;
  // Started after the flags are reset, since its checks read them.
  StartRoutine(CheckForDeadCRTN());
}

void Unit::Update() {
  // Sorted every frame because the soldier's height on the screen changes as it walks.
  if (mr) SpriteSorting::SetMeshSortOrder(transform(), *mr, 2000);
  if (!skeleton) return;
  if (Paused()) {
    // currentAnimation is left alone, so the branch below brings the right animation back after
    // the pause.
    if (skeleton->AnimationName() != "idle") skeleton->SetAnimationName("idle");
  } else if (skeleton->AnimationName() != currentAnimation) {
    skeleton->SetAnimationName(currentAnimation);
  }
}

void Unit::OnDestroy() { Tower::_unitUpdate.Invoke(); }

void Unit::Show(const std::string& animation, bool loop) {
  if (!skeleton) return;
  skeleton->loop = loop;
  skeleton->SetAnimationName(animation);
}

void Unit::FaceLeft(bool left) {
  // A negative x scale mirrors the figure; y and z stay positive.
  transform().localScale = {left ? -unitScale : unitScale, unitScale, unitScale};
}

void Unit::StartFollowPath(std::vector<Vec3> nodes) {
  // Stored before the routine starts, because FollowPath reads the member and not an argument.
  path = std::move(nodes);
  followRoutine_ = StartRoutine(FollowPath());
}

// Leaves followingPath as it was, so a soldier stopped in mid-walk for a fight isn't taken by the
// watchdog for one that has arrived. The velocity is cleared so that a push doesn't carry it on.
void Unit::StopFollowingPath() {
  if (followRoutine_) StopRoutine(followRoutine_);
  if (rig) rig->velocity = {0.0f, 0.0f};
}

float Unit::StepSeconds(float moveTime, float frameSeconds) {
  // With a frame of zero length the loop below would never end.
  if (frameSeconds <= 0.0f) return moveTime;
  // Starts at 1 for the frame spent standing on the node. With moveTime 0.25 and frames of 0.125
  // the loop adds 2, so a step takes 3 frames or 0.375 seconds; moveTime 0.3 needs a third update,
  // giving 0.5.
  int frames = 1;
  for (float elapsed = 0.0f; elapsed < moveTime; elapsed += frameSeconds) ++frames;
  return static_cast<float>(frames) * frameSeconds;
}

Routine Unit::FollowPath() {
  // path[0] is the starting point, so the first target is node 1, and a path of fewer than two
  // nodes ends at once.
  std::size_t i = 1;
  for (;;) {
    if (i >= path.size()) {
      currentAnimation = "idle";
      Show("idle", true);
      followingPath = false;
      co_await NextFrame();
      co_return;
    }
    followingPath = true;
    // Starts each segment exactly on its node, which removes the small offset that the arrival
    // check tolerates.
    transform().SetPosition(path[i - 1]);
    const float dx = path[i].x - path[i - 1].x;
    // A purely vertical step has dx 0 and keeps the previous facing.
    if (dx > 0.0f) FaceLeft(false);
    if (dx < 0.0f) FaceLeft(true);
    // A push by physics during the last wait walks the segment again from where the unit stands.
    for (;;) {
      float elapsed = 0.0f;
      const Vec3 start = transform().position();
      while (elapsed < moveTime) {
        elapsed += Time::deltaTime;
        // The last update usually overshoots moveTime; the clamp keeps the soldier from passing
        // the node.
        const float t = std::clamp(elapsed / moveTime, 0.0f, 1.0f);
        transform().SetPosition(start + (path[i] - start) * t);
        co_await WaitForEndOfFrame();
        co_await WaitWhile([this] { return Paused(); });
      }
      transform().SetPosition(path[i]);
      co_await WaitForEndOfFrame();
      // Measured one wait after the soldier was set on the node, so a distance above 0.1 means
      // that something moved it meanwhile.
      if (Vec3::Distance(transform().position(), path[i]) <= 0.1f) break;
    }
    ++i;
  }
}

void Unit::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject& other = *collision.gameObject;
  const bool friendly = gameObject().CompareTag("Friendly unit");
  // Opposing soldiers fight each other, but only friendly ones fight a boss. Each soldier handles
  // its own side of the collision.
  const bool fight = (friendly && other.CompareTag("Enemy unit")) ||
                     (gameObject().CompareTag("Enemy unit") && other.CompareTag("Friendly unit")) ||
                     (other.CompareTag("Boss") && friendly);
  if (!fight) return;
  StopFollowingPath();
  FaceLeft(other.transform.position().x - transform().position().x < 0.0f);
  Attack();
}

void Unit::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Danger zone")) return;
  StopFollowingPath();
  Kill();
}

void Unit::Attack() {
  // Several collisions may arrive before the blow lands; only the first starts an attack.
  if (attacking) return;
  attacking = true;
  StartRoutine(AttackCRTN());
}

Routine Unit::AttackCRTN() {
  // With the collider off, no further opponent can run into a soldier already in a fight.
  if (col) col->SetEnabled(false);
  currentAnimation = "udarac_1";
  Show("udarac_1", false);
  Play("hit");
  co_await WaitUntil([this] { return hitLanded; });
  Kill();
}

void Unit::Kill() {
  // Set even on repeated calls. It lets the watchdog remove the soldier at its next check, at most
  // about half a second away, even if the death animation hasn't reported its end.
  dead = true;
  // KillCRTN sets this flag, so the death animation and sound aren't started over.
  if (killing) return;
  StopFollowingPath();
  StartRoutine(KillCRTN());
  Play("grunt");
}

Routine Unit::KillCRTN() {
  killing = true;
  if (col) col->SetEnabled(false);
  currentAnimation = "smrt";
  Show("smrt", false);
  co_await WaitUntil([this] { return died; });
  world().Destroy(&gameObject());
}

void Unit::ForceKill() { world().Destroy(&gameObject()); }

void Unit::OnAnimationEvent(const std::string& name) {
  // Compared literally, so the names must match the skeleton's events; other names are ignored.
  if (name == "umro") {
    died = true;
  } else if (name == "udarac") {
    hitLanded = true;
  }
}

Routine Unit::CheckForDeadCRTN() {
  for (;;) {
    if (dead || died) {
      ForceKill();
    } else if (!followingPath) {
      ++timesCheckedPath;
      // The count is never reset, so two checks without a walk are enough, even far apart. A
      // soldier without a path is counted at the first check and removed at the second, 0.5
      // seconds later.
      if (timesCheckedPath > 1) {
        // Reached only by a soldier that stopped without dying; the manager gets the home tower's
        // id before the soldier goes.
        if (GameplayManager::Instance) GameplayManager::Instance->TryRestartDeploy(homeTower);
        ForceKill();
      }
    }
    co_await WaitForSeconds(0.5f);
  }
}
