#include <array>

#include "content/SoundBank.h"
#include "platform/audio/Synth.h"

// The two music tracks: eight bars each, written into looping buffers so that the tails of the
// last bar ring on into the first one and the loop has no seam.

namespace {

float Note(int midi) { return Synth::NoteFrequency(midi); }

struct MelodyNote {
  float beat;  // from the start of the track
  int midi;
  float beats;
};

using Chord = std::array<int, 3>;

}  // namespace

ClipRef SoundBank::MenuMusic() {
  // A calm walk round C - Am - F - G at 96 beats a minute: pad, bass, plucked arpeggio; the tune
  // joins on the second pass.
  constexpr float beat = 60.0f / 96.0f;
  const Chord chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  Synth s(32 * beat, true, 70);
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = chords[bar % 4];
    const float t = bar * 4 * beat;
    for (int midi : chord)
      s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = 4 * beat, .frequency = Note(midi),
                 .amplitude = 0.07f, .attack = 0.3f});
    for (int b : {0, 2})
      s.Add(Tone{.start = t + b * beat, .duration = 1.8f * beat, .frequency = Note(chord[0] - 24),
                 .amplitude = 0.25f, .attack = 0.01f, .decay = 0.5f});
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e)
      s.Add(Pluck{.start = t + e * beat / 2, .duration = 1.2f, .frequency = Note(chord[pattern[e]] + 12),
                  .amplitude = 0.16f, .damping = 0.993f, .brightness = 0.4f});
  }
  const MelodyNote tune[] = {{16, 76, 1.5f}, {18, 79, 2},  {20, 81, 1},  {21, 79, 1},   {22, 76, 2},
                             {24, 77, 1},    {25, 81, 1},  {26, 84, 1},  {27, 81, 1},   {28, 79, 2},
                             {30, 74, 1.5f}, {31.5f, 71, 0.5f}};
  for (const MelodyNote& n : tune)
    s.Add(Tone{.wave = Wave::Triangle, .start = n.beat * beat, .duration = n.beats * beat, .frequency = Note(n.midi),
               .amplitude = 0.16f, .attack = 0.02f, .decay = 0.8f, .vibratoDepth = 0.006f});
  return s.Build("menu music", 0.6f);
}

ClipRef SoundBank::BattleMusic() {
  // A march in A minor, Am - F - G - E at 132 beats a minute: drums, driving bass, chord stabs; a
  // bold tune on the second pass.
  constexpr float beat = 60.0f / 132.0f;
  const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
  Synth s(32 * beat, true, 80);
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = chords[bar % 4];
    const float t = bar * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      const float at = t + e * beat / 2;
      s.Add(Tone{.wave = Wave::Saw, .start = at, .duration = 0.45f * beat, .frequency = Note(chord[0] - 12),
                 .amplitude = 0.16f, .attack = 0.005f, .decay = 0.12f});
      s.Add(NoiseBurst{.start = at, .duration = 0.05f, .amplitude = 0.1f, .attack = 0.0005f, .decay = 0.015f,
                       .cutoff = 9000.0f, .highPass = 5000.0f});
    }
    for (int b : {0, 2})
      s.Add(Tone{.start = t + b * beat, .duration = 0.25f, .frequency = 120.0f, .endFrequency = 45.0f,
                 .amplitude = 0.6f, .attack = 0.001f, .decay = 0.08f});
    for (int b : {1, 3}) {
      s.Add(NoiseBurst{.start = t + b * beat, .duration = 0.18f, .amplitude = 0.3f, .attack = 0.001f,
                       .decay = 0.05f, .cutoff = 5000.0f, .highPass = 700.0f});
      s.Add(Tone{.wave = Wave::Triangle, .start = t + b * beat, .duration = 0.1f, .frequency = 200.0f,
                 .endFrequency = 160.0f, .amplitude = 0.2f, .attack = 0.001f, .decay = 0.04f});
    }
    for (float b : {0.0f, 1.5f})
      for (int midi : chord)
        s.Add(Tone{.wave = Wave::Square, .start = t + b * beat, .duration = 0.25f, .frequency = Note(midi),
                   .amplitude = 0.06f, .attack = 0.005f, .decay = 0.12f});
  }
  const MelodyNote tune[] = {{16, 69, 1}, {17, 72, 1}, {18, 76, 2}, {20, 77, 1}, {21, 76, 1}, {22, 72, 2},
                             {24, 74, 1}, {25, 79, 1}, {26, 71, 1}, {27, 74, 1}, {28, 76, 2}, {30, 68, 1},
                             {31, 71, 1}};
  for (const MelodyNote& n : tune)
    s.Add(Tone{.wave = Wave::Square, .start = n.beat * beat, .duration = n.beats * beat * 0.95f,
               .frequency = Note(n.midi), .amplitude = 0.11f, .attack = 0.01f, .decay = 0.6f,
               .vibratoDepth = 0.005f, .vibratoRate = 6.0f});
  return s.Build("battle music", 0.75f);
}
