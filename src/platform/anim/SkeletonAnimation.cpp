/*
 * Plays one named animation at a time and reports its events and completions to subscribers.
 * PlayAnimation rewinds the playhead and counts a start; Update feeds frame time to Advance, which
 * moves the clip and hands the result to Fire. Fire compares the start count to notice that a
 * listener started something else.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

AnimationClip& SkeletonAnimation::AddAnimation(std::string name, float duration) {
  AnimationClip& clip = animations_.emplace_back();
  clip.name = std::move(name);
  clip.duration = duration;
  return clip;
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
  // After an unknown name nothing is current and AnimationName is empty, so setting that unknown
  // name again logs the error again.
  if (name == AnimationName()) return;
  PlayAnimation(name, loop);
}

void SkeletonAnimation::PlayAnimation(std::string_view name, bool looping) {
  // Counted before the lookup, so a listener that stops playback with an empty or unknown name
  // also cuts off the old step's remaining calls.
  ++started_;
  head_ = {};
  complete_ = false;
  playingLoop_ = looping;
  loop = looping;
  current_ = nullptr;
  if (name.empty()) return;
  const auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name == name; });
  if (it == animations_.end()) {
    Log::Error("SkeletonAnimation on '" + gameObject().name + "' has no animation \"" + std::string(name) + "\"");
    return;
  }
  current_ = &*it;
}

SkeletonAnimation::Token SkeletonAnimation::SubscribeEvents(EventListener listener) {
  listeners_.push_back({nextToken_, std::move(listener), nullptr});
  // Tokens are not reused, so unsubscribing twice with the same token removes nothing more.
  return nextToken_++;
}

SkeletonAnimation::Token SkeletonAnimation::SubscribeComplete(CompleteListener listener) {
  listeners_.push_back({nextToken_, nullptr, std::move(listener)});
  return nextToken_++;
}

void SkeletonAnimation::Unsubscribe(Token token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void SkeletonAnimation::Advance(float seconds) {
  if (!current_ || complete_) return;
  const AnimationClip& clip = *current_;
  const std::uint64_t start = started_;
  const AnimationClip::Step step = clip.Advance(head_, seconds * timeScale, playingLoop_);
  // Stored before the listeners run; stored afterwards, it would overwrite the reset made by a
  // listener that starts another animation.
  complete_ = step.ended;
  if (step.fired.empty() && step.completions == 0) return;
  // Copied: a listener may subscribe, unsubscribe or start another animation. The copy goes into a
  // list kept for the next time (a walk loops every few frames), unless a listener advances this
  // animation again from inside.
  const bool nested = firing_;
  std::vector<Listener> ownCopy;
  // A nested call needs its own list because the outer Fire is still iterating over
  // firingListeners_.
  std::vector<Listener>& listeners = nested ? ownCopy : firingListeners_;
  listeners = listeners_;
  firing_ = true;
  Fire(step, listeners, clip.name, start);
  firing_ = nested;
}

void SkeletonAnimation::Fire(const AnimationClip::Step& step, const std::vector<Listener>& listeners,
                             const std::string& clipName, std::uint64_t start) const {
  for (const auto& name : step.fired) {
    for (const auto& l : listeners)
      if (l.onEvent) l.onEvent(name);
    // Every listener in the copy has had this event by now; only later events and the completions
    // are dropped.
    if (started_ != start) return;
  }
  for (int i = 0; i < step.completions; ++i) {
    for (const auto& l : listeners)
      if (l.onComplete) l.onComplete(clipName);
    if (started_ != start) return;
  }
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime); }
