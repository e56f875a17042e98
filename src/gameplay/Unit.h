#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CircleCollider2D;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;

// One soldier: walks its path node by node at a fixed time per step, fights the first opposing unit
// it bumps into (both die), and is removed by its own watchdog when dead or no longer walking.
class Unit : public Component {
 public:
  Ref<CircleCollider2D> col;
  Ref<Rigidbody2D> rig;
  Ref<SpriteRenderer> mr;
  Ref<SkeletonAnimation> skeleton;
  float unitScale = 1.0f;
  float moveTime = 0.3f;
  int homeTower = 0;
  bool dead = false;
  bool followingPath = false;
  int timesCheckedPath = 0;
  std::vector<Vec3> path;  // world positions of the path's nodes
  std::string currentAnimation;
  bool hitLanded = false;
  bool died = false;
  bool attacking = false;
  bool killing = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void StartFollowPath(std::vector<Vec3> nodes);
  // Game seconds FollowPath takes from one node to the next at `frameSeconds` a frame: one frame per
  // update of the segment until `moveTime` is used up, and one more standing on the node it reached.
  static float StepSeconds(float moveTime, float frameSeconds);
  void StopFollowingPath();
  void Attack();
  void Kill();
  void ForceKill();
  void OnAnimationEvent(const std::string& name);

 private:
  Routine FollowPath();
  Routine AttackCRTN();
  Routine KillCRTN();
  Routine CheckForDeadCRTN();
  void FaceLeft(bool left);
  void Show(const std::string& animation, bool loop);
  bool Paused() const;

  RoutineHandle followRoutine_;
};
