#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

// A skeletal figure's animation player: named animations with a length and timed events ("udarac",
// "umro", "smash" ...). Game code draws the figure itself from the current animation's name and
// normalised time. As with the figures the game was designed around, an animation is started by
// setting `loop` first and then the name; setting the name that is already playing changes nothing.
class SkeletonAnimation : public Component {
 public:
  using EventListener = std::function<void(const std::string& eventName)>;
  using CompleteListener = std::function<void(const std::string& animationName)>;
  using Token = std::uint64_t;

  bool loop = false;
  float timeScale = 1.0f;
  int sortingOrder = 0;  // the figure's drawing order among sprites

  // --- set-up ------------------------------------------------------------------------------------
  AnimationClip& AddAnimation(std::string name, float duration);

  // --- playback ----------------------------------------------------------------------------------
  const std::string& AnimationName() const { return current_ ? current_->name : none_; }
  // Starts the named animation from its start with the current `loop`; the same name again changes
  // nothing, an empty name stops playback. An unknown name is logged and stops playback.
  void SetAnimationName(std::string_view name);
  // Restarts even the animation that is playing.
  void PlayAnimation(std::string_view name, bool looping);
  float time() const { return head_.time; }
  // 0 at the start, 1 at the end of one pass.
  float normalizedTime() const { return current_ ? current_->NormalizedTime(head_) : 0.0f; }
  // A non-looping animation that has reached its end (it holds its last pose).
  bool isComplete() const { return complete_; }

  // Named events as they pass; completion at the end of every pass (once for a non-looping one).
  Token SubscribeEvents(EventListener listener);
  Token SubscribeComplete(CompleteListener listener);
  void Unsubscribe(Token token);

  // Moves the animation on by `seconds` (before timeScale), calling events and completions.
  void Advance(float seconds);
  void Update() override;

 private:
  static inline const std::string none_;
  std::deque<AnimationClip> animations_;  // a deque keeps current_ valid as animations are added
  const AnimationClip* current_ = nullptr;
  bool playingLoop_ = false;
  AnimationClip::Playhead head_;
  bool complete_ = false;
  std::uint64_t started_ = 0;  // counts starts, to notice a listener starting another animation
  struct Listener {
    Token token;
    EventListener onEvent;
    CompleteListener onComplete;
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> firingListeners_;  // the copy being called, kept for its capacity
  bool firing_ = false;
  // Calls the step's events, then its completions, until a listener starts another animation.
  void Fire(const AnimationClip::Step& step, const std::vector<Listener>& listeners, const std::string& clipName,
            std::uint64_t start) const;
  Token nextToken_ = 1;
};
