#pragma once
#include <string>
#include <vector>

// A named event of a clip, called back when playback passes its time (seconds from the clip's start).
struct AnimationEvent {
  float time = 0.0f;
  std::string name;
};

// A clip as the engine sees it: a length and timed events. The look itself is drawn by game code.
class AnimationClip {
 public:
  std::string name;
  float duration = 0.0f;
  std::vector<AnimationEvent> events;

  AnimationClip& AddEvent(float time, std::string eventName);

  // A position inside the clip. `fresh` marks the start of a pass, so events at time 0 fire.
  struct Playhead {
    float time = 0.0f;
    bool fresh = true;
  };
  struct Step {
    std::vector<std::string> fired;  // events passed, in order
    int completions = 0;             // times the end was reached during this step
    bool ended = false;              // a clip that does not loop stands at its end
    float leftover = 0.0f;           // time past the end of a clip that does not loop
  };
  // Moves the playhead on by `seconds`. Each event fires once per pass over its time, however large the
  // step; a looping clip starts a new pass at its end.
  Step Advance(Playhead& head, float seconds, bool loop) const;
  float NormalizedTime(const Playhead& head) const;
};
