#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class SkeletonAnimation;

// Shows an animator's or a skeletal figure's current animation on a UI element: for the state and its
// progress from 0 to 1, an offset from the element's resting place and a scale. With `openState` set,
// every activation plays that state from its start (windows pop open each time they are shown).
class PoseView : public Component {
 public:
  struct Pose {
    Vec2 offset{};
    Vec2 scale{1.0f, 1.0f};
  };
  using Posing = std::function<Pose(std::string_view state, float t)>;

  Ref<Animator> animator;
  Ref<SkeletonAnimation> skeleton;  // used when there is no animator
  Posing posing;
  std::string openState;

  void OnEnable() override;
  void LateUpdate() override;

  // A window's animator: "Open" pops it in, the trigger "Close" shrinks it away in the closing time.
  static void DefineWindow(Animator& animator, PoseView& view, float closeTime);
  // A flag's animator: the trigger "Shake" rattles it for a moment.
  static void DefineShake(Animator& animator, PoseView& view);

 private:
  Vec2 rest_{};
  bool restKnown_ = false;
};
