/*
 * Poses a UI element from the state name and progress of an animator or, without one, a skeleton.
 * The Define functions register the states and triggers and hand the view a posing function that
 * knows the same state names. Each LateUpdate passes that function the current state and writes
 * the returned offset and scale to the element.
 */
#include "content/PoseView.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void PoseView::OnEnable() {
  if (animator && !openState.empty()) animator->Play(openState);
}

void PoseView::LateUpdate() {
  if (!posing) return;
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Read once, before the first offset is written: a later reading would include an offset, and
  // the element would drift.
  if (!restKnown_) {
    rest_ = rect->anchoredPosition;
    restKnown_ = true;
  }
  std::string_view state;
  float t = 0.0f;
  if (animator) {
    state = animator->currentStateName();
    t = animator->normalizedTime();
  } else if (skeleton) {
    state = skeleton->AnimationName();
    t = skeleton->normalizedTime();
  }
  const Pose pose = posing(state, std::clamp(t, 0.0f, 1.0f));
  rect->anchoredPosition = rest_ + pose.offset;
  gameObject().transform.localScale = {pose.scale.x, pose.scale.y, 1.0f};
}

void PoseView::DefineWindow(Animator& animator, PoseView& view, float closeTime) {
  animator.AddState("Open", 0.18f);
  animator.AddState("Close", closeTime);
  animator.AddTransition({.from = "", .to = "Close", .trigger = "Close"});
  view.animator = &animator;
  view.openState = "Open";
  view.posing = [](std::string_view state, float t) {
    if (state == "Close") return Pose{{}, Vec2{1.0f, 1.0f} * (1.0f - 0.85f * t)};
    // Opening overshoots a little and settles.
    const float s = 0.7f + 0.3f * t + 0.12f * std::sin(t * 3.14159f);
    // At t = 0.5 s is 0.97, near t = 0.8 it peaks at about 1.01, and at t = 1 it is 1.
    return Pose{{}, {s, s}};
  };
}

void PoseView::DefineShake(Animator& animator, PoseView& view) {
  animator.AddState("Still", 1.0f, true);
  animator.AddState("Shake", 0.35f);
  animator.AddTransition({.from = "", .to = "Shake", .trigger = "Shake"});
  animator.AddTransition({.from = "Shake", .to = "Still", .atEnd = true});
  view.animator = &animator;
  view.posing = [](std::string_view state, float t) {
    if (state != "Shake") return Pose{};
    // Three full swings, up to 12 units wide, whose fading factor (1 - t) brings the element back
    // to rest at the end.
    return Pose{{12.0f * std::sin(t * 6.0f * 3.14159f) * (1.0f - t), 0.0f}, {1.0f, 1.0f}};
  };
}
