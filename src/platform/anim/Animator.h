#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

// A move from one state to another. Every condition given must hold; a transition with no condition
// at all waits for the end of its state's clip.
struct AnimatorTransition {
  std::string from{};      // empty: from any state
  std::string to{};
  std::string trigger{};   // a trigger that must be set (and is used up by the move)
  std::string boolName{};  // a bool that must equal boolValue
  bool boolValue = true;
  bool atEnd = false;      // the state's clip must have reached its end
};

// A small state machine of clips defined in code, driven by named triggers, bools and floats, and
// advanced by game time times `speed`. Clip events call back the listeners registered under their
// names (the countdown's "Count", "Fight", "CountdownFinished", the fader's finish calls).
// The first state added is the one it starts in.
class Animator : public Component {
 public:
  float speed = 1.0f;
  bool unscaledTime = false;  // advance with real time, for animations that play while the game is paused

  // --- set-up ------------------------------------------------------------------------------------
  // Adds a state playing a clip of `duration` seconds; add its events on the returned clip.
  AnimationClip& AddState(std::string name, float duration, bool loop = false);
  void AddTransition(AnimatorTransition transition);
  void AddEventListener(std::string eventName, std::function<void()> listener);

  // --- parameters --------------------------------------------------------------------------------
  void SetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // --- playback ----------------------------------------------------------------------------------
  // Jumps to a state and starts its clip from the beginning.
  void Play(std::string_view stateName);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  // Position in the current clip: 0 at its start, 1 at its end (a looping clip counts its passes).
  float normalizedTime() const;
  // Moves the machine on by `seconds` (before speed): transitions, then the clip and its events.
  void Advance(float seconds);

  void Update() override;

 private:
  struct State {
    AnimationClip clip;
    bool loop;
  };
  State* Current();
  const State* Current() const;
  void Enter(std::size_t state);
  // Takes the first transition whose conditions hold; false when none does.
  bool TryTransition(bool clipEnded);
  void Fire(const std::vector<std::string>& events);

  std::vector<State> states_;
  std::vector<AnimatorTransition> transitions_;
  std::multimap<std::string, std::function<void()>, std::less<>> listeners_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::size_t current_ = 0;
  AnimationClip::Playhead head_;
  int passes_ = 0;
  bool ended_ = false;
  std::uint64_t entered_ = 0;  // counts state entries, to notice a listener's Play
};
