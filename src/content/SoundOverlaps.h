#pragma once
#include <string>
#include <vector>

class SoundBank;

// The worst piles of sound a player meets: the effects that the game plays together (a clang and
// the fight call, a boulder that flattens a tower, a melee of blows and grunts, the last capture and
// the fanfare) over the music that plays under them, at the default volumes. The bank's tests and
// the sound check tool mix them the way the mixer does, to see the headroom the levels leave.
class SoundOverlaps {
 public:
  enum class Track { None, Menu, Battle, Boss };
  struct Cue {
    std::string effect;
    float at;  // seconds after the first
  };
  struct Overlap {
    std::string label;
    std::vector<Cue> cues;
    Track track;
    float musicLevel;  // 0.5 where the battle end has dimmed the music
  };
  struct Peak {
    float raw;      // the loudest sample of the plain sum
    float limited;  // the loudest after the limiter at the end of the mix
    float musicOffset;  // where in the track the raw peak falls (seconds)
  };

  static const std::vector<Overlap>& Worst();

  // The sum the mixer makes with the track started musicOffset seconds before the first cue.
  static std::vector<float> Mix(const SoundBank& bank, const Overlap& overlap, float musicOffset);
  // The loudest sample over starts in the track `step` seconds apart, and what the limiter makes of
  // the sum there.
  static Peak WorstPeak(const SoundBank& bank, const Overlap& overlap, float step);

 private:
  static std::vector<float> Effects(const SoundBank& bank, const Overlap& overlap);
  static void AddMusic(const SoundBank& bank, const Overlap& overlap, float musicOffset, std::vector<float>& mix);
};
