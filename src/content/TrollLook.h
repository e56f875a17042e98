#pragma once
#include "platform/core/Component.h"

class Boss;
class SkeletonAnimation;
class SpriteRenderer;
class TrollController;

// Draws the troll's skeletal animation as pose sprites. The animations the troll plays pick the pose;
// between them the look shows what the troll's routines do without an animation of their own: arms
// thrown wide while it calls its gremlins, and a flinch when it loses health.
class TrollLook : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  Ref<SpriteRenderer> figure;
  Ref<TrollController> troll;
  Ref<::Boss> boss;

  void Start() override;
  void LateUpdate() override;

  // The troll's animations and the moments of their events: the fists leave the top of their swing
  // ("sound-smash") and hit the ground ("smash"); the boulder is hefted ("sound-throw") and let go at
  // the front of the swing ("throw"); the body hits the ground ("fall").
  static void DefineAnimations(SkeletonAnimation& skeleton);

 private:
  int lastHealth_ = 0;
  float hurtLeft_ = 0.0f;
  float summonLeft_ = 0.0f;
  bool summoned_ = false;
};
