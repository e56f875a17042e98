/*
 * Runs a state machine over animation clips. Update feeds frame time to Advance, which tries a
 * transition, then moves the current clip's playhead, calls the listeners of the events passed and
 * spends time left after the clip's end in the state that follows. Enter is where playback changes
 * state, and it counts each entry; Fire and Advance compare that count to notice that a listener
 * moved the machine.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// Transitions without conditions that lead round in a circle must not hang a frame.
constexpr int kMaxMovesPerStep = 16;
}  // namespace

AnimationClip& Animator::AddState(std::string name, float duration, bool loop) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.duration = duration;
  states_.push_back({std::move(clip), loop});
  // The reference points into states_, which may reallocate, so add this clip's events before
  // adding the next state.
  return states_.back().clip;
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::AddEventListener(std::string eventName, std::function<void()> listener) {
  listeners_.emplace(std::move(eventName), std::move(listener));
}

void Animator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
bool Animator::IsTriggerSet(std::string_view name) const {
  const auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}
void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
void Animator::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
float Animator::GetFloat(std::string_view name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Animator::State* Animator::Current() { return current_ < states_.size() ? &states_[current_] : nullptr; }
const Animator::State* Animator::Current() const {
  return current_ < states_.size() ? &states_[current_] : nullptr;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  const State* s = Current();
  return s ? s->clip.name : none;
}

float Animator::normalizedTime() const {
  const State* s = Current();
  // A looping clip of 2 seconds that is 0.5 seconds into its third pass gives 2 + 0.25 = 2.25.
  // Without looping, passes_ stays 0.
  return s ? static_cast<float>(passes_) + s->clip.NormalizedTime(head_) : 0.0f;
}

void Animator::Enter(std::size_t state) {
  current_ = state;
  head_ = {};
  passes_ = 0;
  ended_ = false;
  ++entered_;
}

void Animator::Play(std::string_view stateName) {
  const auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.clip.name == stateName; });
  if (it == states_.end()) {
    Log::Error("Animator on '" + gameObject().name + "' has no state \"" + std::string(stateName) + "\"");
    return;
  }
  Enter(static_cast<std::size_t>(it - states_.begin()));
}

// Transitions are tested in the order they were added, so an earlier one wins when several could
// be taken.
bool Animator::TryTransition(bool clipEnded) {
  const std::string& here = currentStateName();
  for (const auto& t : transitions_) {
    if (!t.from.empty() && t.from != here) continue;
    const bool anyCondition = !t.trigger.empty() || !t.boolName.empty() || t.atEnd;
    // A looping clip never reports an end, so a transition with atEnd set, or with no condition,
    // cannot leave a looping state.
    if ((t.atEnd || !anyCondition) && !clipEnded) continue;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
    const auto to = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.clip.name == t.to; });
    if (to == states_.end()) {
      Log::Error("Animator on '" + gameObject().name + "': transition to unknown state \"" + t.to + "\"");
      continue;
    }
    // Used up only once every condition and the target have passed; a transition refused earlier
    // leaves the trigger set for a later step.
    if (!t.trigger.empty()) triggers_[t.trigger] = false;
    Enter(static_cast<std::size_t>(to - states_.begin()));
    return true;
  }
  return false;
}

void Animator::Fire(const std::vector<std::string>& events) {
  const std::uint64_t entry = entered_;
  for (const auto& name : events) {
    const auto [first, last] = listeners_.equal_range(name);
    // Copied: a listener may add listeners.
    std::vector<std::function<void()>> calls;
    for (auto it = first; it != last; ++it) calls.push_back(it->second);
    for (const auto& call : calls) call();
    // Tested after the inner loop, so the remaining listeners of the current event still run.
    if (entered_ != entry) return;  // a listener moved the machine: the old clip's later events are void
  }
}

void Animator::Advance(float seconds) {
  if (states_.empty()) return;
  // A negative speed gives 0 here, so clips stand still and do not play backwards.
  float remaining = std::max(0.0f, seconds * speed);
  for (int move = 0; move < kMaxMovesPerStep; ++move) {
    // A move made here costs no time but uses one of the allowed moves, and the next round tests
    // the new state's transitions before its clip advances.
    if (TryTransition(ended_)) continue;
    const std::uint64_t entry = entered_;
    const State* current = Current();
    if (!current) return;
    const State& s = *current;
    const AnimationClip::Step step = s.clip.Advance(head_, remaining, s.loop);
    passes_ += s.loop ? step.completions : 0;
    ended_ = step.ended;
    Fire(step.fired);
    // The listener's state keeps the fresh playhead Enter gave it, and the rest of this step's
    // time is dropped.
    if (entered_ != entry) return;
    // Time past the end of a clip carries into the state that follows it.
    if (!step.ended || !TryTransition(true)) return;
    // With 0.3 seconds to spend at 0.9 of a 1-second clip, the clip ends with 0.2 left, and the
    // next state's clip advances by that in the same call.
    remaining = step.leftover;
  }
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }
