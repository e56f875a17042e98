#include <array>
#include <vector>

#include "content/SoundBank.h"
#include "platform/audio/Synth.h"

// The music tracks. Each is a minute or more long, with its tune running through every section and
// the sections varying the arrangement around it, so a long battle does not hear the same few bars
// over and over. They are written into looping buffers, so the tails of the last bar ring on into
// the first one and the loop has no seam.

namespace {

float Note(int midi) { return Synth::NoteFrequency(midi); }

struct MelodyNote {
  float beat;  // from the start of its phrase
  int midi;
  float beats;
};
using Phrase = std::vector<MelodyNote>;
using Chord = std::array<int, 3>;

// One section of a track: a chord a bar, the tune over it, and how this pass is played.
struct Section {
  std::vector<Chord> chords;
  Phrase tune;
  int pass;  // 0 plain, then ever fuller; the arrangement reads it
};

// The diatonic note `steps` scale steps below midi, in the minor scale of the track's key (the
// raised leading tone counts as the plain seventh). For the tune doubled in thirds or sixths.
int Below(int midi, int steps, int key) {
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const int rel = ((midi - key) % 12 + 12) % 12;
  int degree = 0;
  for (int i = 0; i < 7; ++i)
    if (kMinor[i] <= rel) degree = i;
  const int octave = (midi - key - rel) / 12;
  int index = degree - steps;
  int octaves = octave;
  while (index < 0) {
    index += 7;
    --octaves;
  }
  return key + octaves * 12 + kMinor[index];
}

// Plucked eighth notes through the chord, `up` semitones higher; `voice` gives the string's sound.
void PluckedEighths(Synth& s, const Chord& chord, const std::array<int, 8>& pattern, int up, float t, float beat,
                    Pluck voice) {
  for (int e = 0; e < 8; ++e) {
    voice.start = t + e * beat / 2;
    voice.frequency = Note(chord[pattern[e]] + up);
    s.Add(voice);
  }
}

float Length(const std::vector<Section>& sections, float barSeconds) {
  std::size_t bars = 0;
  for (const Section& s : sections) bars += s.chords.size();
  return static_cast<float>(bars) * barSeconds;
}

// ---- battle: a march in A minor at 132 beats a minute ----------------------------------------------

constexpr int kA = 57;

void MarchBar(Synth& s, const Chord& chord, float t, float beat, int pass, bool lastOfPhrase) {
  // Bass: quarter notes on the plain pass, driving eighths after it, octave jumps at the full one.
  const int steps = pass == 0 ? 4 : 8;
  for (int e = 0; e < steps; ++e) {
    const float at = t + e * 4.0f * beat / steps;
    const int midi = chord[0] - 12 + (pass >= 3 && e % 2 == 1 ? 12 : 0);
    s.Add(Tone{.wave = Wave::Saw, .start = at, .duration = 3.6f * beat / steps, .frequency = Note(midi),
               .amplitude = 0.16f, .attack = 0.005f, .decay = 0.12f});
  }
  // Hats on the eighths, kick on one and three, snare on two and four.
  for (int e = 0; e < 8; ++e)
    s.Add(NoiseBurst{.start = t + e * beat / 2, .duration = 0.05f, .amplitude = e % 2 ? 0.06f : 0.1f,
                     .attack = 0.0005f, .decay = 0.015f, .cutoff = 9000.0f, .highPass = 5000.0f});
  for (int b : {0, 2})
    s.Add(Tone{.start = t + b * beat, .duration = 0.25f, .frequency = 120.0f, .endFrequency = 45.0f,
               .amplitude = 0.5f, .attack = 0.001f, .decay = 0.08f});
  std::vector<float> snares = {1.0f, 3.0f};
  if (lastOfPhrase && pass > 0) snares = {1.0f, 2.5f, 3.0f, 3.25f, 3.5f, 3.75f};  // a fill into the next phrase
  for (float b : snares) {
    s.Add(NoiseBurst{.start = t + b * beat, .duration = 0.18f, .amplitude = 0.25f, .attack = 0.001f,
                     .decay = 0.05f, .cutoff = 5000.0f, .highPass = 700.0f});
    s.Add(Tone{.wave = Wave::Triangle, .start = t + b * beat, .duration = 0.1f, .frequency = 200.0f,
               .endFrequency = 160.0f, .amplitude = 0.15f, .attack = 0.001f, .decay = 0.04f});
  }
  // Chord stabs; the third pass answers them with a plucked arpeggio instead.
  if (pass == 2) {
    PluckedEighths(s, chord, {0, 1, 2, 1, 2, 1, 0, 1}, 12, t, beat,
                   Pluck{.duration = 0.6f, .amplitude = 0.12f, .damping = 0.99f, .brightness = 0.6f});
  } else {
    for (float b : {0.0f, 1.5f})
      for (int midi : chord)
        s.Add(Tone{.wave = Wave::Square, .start = t + b * beat, .duration = 0.25f, .frequency = Note(midi),
                   .amplitude = 0.05f, .attack = 0.005f, .decay = 0.12f});
  }
}

void MarchTune(Synth& s, const Phrase& tune, float t, float beat, int pass) {
  for (const MelodyNote& n : tune) {
    const float at = t + n.beat * beat;
    const float length = n.beats * beat * 0.95f;
    s.Add(Tone{.wave = Wave::Square, .start = at, .duration = length, .frequency = Note(n.midi), .amplitude = 0.1f,
               .attack = 0.01f, .decay = 0.6f, .vibratoDepth = 0.005f, .vibratoRate = 6.0f});
    if (pass == 1)  // a horn an octave under the tune
      s.Add(Tone{.wave = Wave::Saw, .start = at, .duration = length, .frequency = Note(n.midi - 12),
                 .amplitude = 0.05f, .attack = 0.02f, .decay = 0.5f});
    if (pass >= 3)  // the tune in thirds
      s.Add(Tone{.wave = Wave::Triangle, .start = at, .duration = length, .frequency = Note(Below(n.midi, 2, kA + 12)),
                 .amplitude = 0.08f, .attack = 0.01f, .decay = 0.6f});
  }
}

// ---- boss: a heavy stomp in D minor at 100 beats a minute ------------------------------------------

constexpr int kD = 50;

void StompBar(Synth& s, const Chord& chord, float t, float beat, int pass, bool lastOfPhrase) {
  // A droning low fifth, a saw growl under it.
  s.Add(Tone{.wave = Wave::Saw, .start = t, .duration = 4 * beat, .frequency = Note(chord[0] - 12),
             .amplitude = 0.07f, .attack = 0.05f, .decay = 3.0f});
  s.Add(Tone{.wave = Wave::Saw, .start = t, .duration = 4 * beat, .frequency = Note(chord[0] - 5),
             .amplitude = 0.05f, .attack = 0.05f, .decay = 3.0f});
  // Toms: the troll's steps, doubled on the later passes.
  const std::vector<float> steps = pass == 0 ? std::vector<float>{0.0f, 2.0f}
                                             : std::vector<float>{0.0f, 1.5f, 2.0f, 3.5f};
  for (float b : steps)
    s.Add(Tone{.start = t + b * beat, .duration = 0.35f, .frequency = 110.0f, .endFrequency = 55.0f,
               .amplitude = 0.35f, .attack = 0.001f, .decay = 0.12f});
  for (float b : steps)
    s.Add(NoiseBurst{.start = t + b * beat, .duration = 0.06f, .amplitude = 0.12f, .attack = 0.0005f,
                     .decay = 0.02f, .cutoff = 4000.0f, .highPass = 900.0f});
  std::vector<float> cracks = {1.0f, 3.0f};
  if (lastOfPhrase) cracks = {1.0f, 3.0f, 3.5f, 3.75f};
  for (float b : cracks)
    s.Add(NoiseBurst{.start = t + b * beat, .duration = 0.25f, .amplitude = 0.28f, .attack = 0.001f,
                     .decay = 0.07f, .cutoff = 6000.0f, .highPass = 600.0f});
  // Low brass chords on the beat, a clang of metal from the second pass on.
  for (int midi : chord)
    s.Add(Tone{.wave = Wave::Saw, .start = t, .duration = 1.5f * beat, .frequency = Note(midi), .amplitude = 0.045f,
               .attack = 0.02f, .decay = 0.6f});
  if (pass >= 1)
    s.Add(Tone{.start = t + 2 * beat, .duration = 0.6f, .frequency = Note(chord[2] + 24), .amplitude = 0.05f,
               .attack = 0.001f, .decay = 0.2f});
  if (pass == 2)
    PluckedEighths(s, chord, {0, 2, 1, 2, 0, 2, 1, 2}, 12, t, beat,
                   Pluck{.duration = 0.5f, .amplitude = 0.1f, .damping = 0.985f, .brightness = 0.7f});
}

void StompTune(Synth& s, const Phrase& tune, float t, float beat, int pass) {
  for (const MelodyNote& n : tune) {
    const float at = t + n.beat * beat;
    const float length = n.beats * beat * 0.92f;
    s.Add(Tone{.wave = Wave::Saw, .start = at, .duration = length, .frequency = Note(n.midi), .amplitude = 0.075f,
               .attack = 0.02f, .decay = 0.8f, .vibratoDepth = 0.006f, .vibratoRate = 5.0f});
    if (pass >= 1)  // sixths under it, darker
      s.Add(Tone{.wave = Wave::Triangle, .start = at, .duration = length,
                 .frequency = Note(Below(n.midi, 5, kD + 12)), .amplitude = 0.07f, .attack = 0.02f, .decay = 0.8f});
    if (pass >= 3)
      s.Add(Tone{.wave = Wave::Square, .start = at, .duration = length, .frequency = Note(n.midi + 12),
                 .amplitude = 0.035f, .attack = 0.02f, .decay = 0.6f});
  }
}

// ---- menu: a calm walk in C major at 96 beats a minute ---------------------------------------------

void WalkBar(Synth& s, const Chord& chord, float t, float beat, int pass) {
  for (int midi : chord)
    s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = 4 * beat, .frequency = Note(midi),
               .amplitude = 0.06f, .attack = 0.3f});
  for (int b : {0, 2})
    s.Add(Tone{.start = t + b * beat, .duration = 1.8f * beat, .frequency = Note(chord[0] - 24), .amplitude = 0.2f,
               .attack = 0.01f, .decay = 0.5f});
  s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = 1.8f * beat, .frequency = Note(chord[0] - 12),
             .amplitude = 0.08f, .attack = 0.01f, .decay = 0.5f});
  // The second pass lifts the arpeggio an octave.
  PluckedEighths(s, chord, {0, 1, 2, 1, 0, 1, 2, 1}, pass == 1 ? 24 : 12, t, beat,
                 Pluck{.duration = 1.2f, .amplitude = 0.14f, .damping = 0.993f, .brightness = 0.4f});
  if (pass == 2)  // a soft shaker on the off-beats
    for (int e = 1; e < 8; e += 2)
      s.Add(NoiseBurst{.start = t + e * beat / 2, .duration = 0.08f, .amplitude = 0.04f, .attack = 0.02f,
                       .decay = 0.02f, .cutoff = 9000.0f, .highPass = 4000.0f});
}

void WalkTune(Synth& s, const Phrase& tune, float t, float beat, int pass) {
  for (const MelodyNote& n : tune) {
    const float at = t + n.beat * beat;
    s.Add(Tone{.wave = Wave::Triangle, .start = at, .duration = n.beats * beat, .frequency = Note(n.midi),
               .amplitude = 0.15f, .attack = 0.02f, .decay = 0.8f, .vibratoDepth = 0.006f});
    if (pass == 2)  // a flute an octave up
      s.Add(Tone{.start = at, .duration = n.beats * beat, .frequency = Note(n.midi + 12), .amplitude = 0.05f,
                 .attack = 0.04f, .decay = 0.8f, .vibratoDepth = 0.008f});
  }
}

template <typename Bar, typename Tune>
ClipRef Track(std::string name, const std::vector<Section>& sections, float bpm, std::uint32_t seed, float loudness,
              Bar bar, Tune tune) {
  const float beat = 60.0f / bpm;
  auto make = [sections, beat, seed, loudness, bar, tune] {
    Synth s(Length(sections, 4 * beat), true, seed);
    float t = 0.0f;
    for (const Section& section : sections) {
      tune(s, section.tune, t, beat, section.pass);
      for (std::size_t b = 0; b < section.chords.size(); ++b) {
        bar(s, section.chords[b], t, beat, section.pass, b % 4 == 3);
        t += 4 * beat;
      }
    }
    return s.Finish(loudness, Synth::Measure::Integrated);
  };
  return std::make_shared<const AudioClip>(std::move(name), make);
}

}  // namespace

ClipRef SoundBank::BattleMusic(float loudness) {
  const Chord am{57, 60, 64}, f{53, 57, 60}, g{55, 59, 62}, e{52, 56, 59}, dm{50, 53, 57}, c{48, 52, 55};
  // The call rises to the fifth, the answer comes home to A; the middle climbs through D minor.
  const Phrase call = {{0, 69, 1},  {1, 72, 1},  {2, 76, 2},  {4, 77, 1},  {5, 76, 1},  {6, 72, 2},  {8, 74, 1},
                       {9, 79, 1},  {10, 71, 1}, {11, 74, 1}, {12, 76, 2}, {14, 68, 1}, {15, 71, 1}, {16, 69, 1},
                       {17, 72, 1}, {18, 76, 1.5f}, {19.5f, 77, 0.5f}, {20, 79, 1}, {21, 77, 1}, {22, 76, 1},
                       {23, 72, 1}, {24, 74, 1}, {25, 71, 1}, {26, 68, 1}, {27, 71, 1}, {28, 69, 4}};
  Phrase ornamented = call;  // the second pass runs up into its long notes
  ornamented.push_back({7.5f, 74, 0.5f});
  ornamented.push_back({13.5f, 74, 0.5f});
  const Phrase middle = {{0, 74, 1.5f}, {1.5f, 72, 0.5f}, {2, 74, 1}, {3, 77, 1},  {4, 76, 2},  {6, 72, 2},
                         {8, 72, 1},    {9, 71, 1},       {10, 72, 1}, {11, 76, 1}, {12, 69, 4}, {16, 77, 1},
                         {17, 76, 1},   {18, 74, 1},      {19, 72, 1}, {20, 79, 2}, {22, 77, 1}, {23, 74, 1},
                         {24, 76, 2},   {26, 71, 1},      {27, 74, 1}, {28, 76, 2}, {30, 80, 2}};
  const Phrase turn = {{0, 81, 2}, {2, 79, 1}, {3, 77, 1}, {4, 76, 2}, {6, 72, 2},
                       {8, 74, 1}, {9, 76, 1}, {10, 77, 2}, {12, 76, 2}, {14, 71, 1}, {15, 68, 1}};
  const std::vector<Chord> home = {am, f, g, e, am, f, e, am};
  const std::vector<Section> sections = {{home, call, 0},
                                         {home, ornamented, 1},
                                         {{dm, dm, am, am, f, g, e, e}, middle, 2},
                                         {home, call, 3},
                                         {{f, c, dm, e}, turn, 1}};
  return Track("battle music", sections, 132.0f, 80, loudness, MarchBar, MarchTune);
}

ClipRef SoundBank::BossMusic(float loudness) {
  const Chord dm{50, 53, 57}, bb{46, 50, 53}, gm{43, 46, 50}, a{45, 49, 52}, c{48, 52, 55}, f{41, 45, 48};
  // A slow, climbing threat that falls back onto D; the middle turns to the relative major and sours.
  const Phrase threat = {{0, 62, 2},  {2, 65, 1},  {3, 64, 1},  {4, 62, 3},  {7, 61, 1},  {8, 62, 1},
                         {9, 65, 1},  {10, 69, 2}, {12, 67, 1}, {13, 65, 1}, {14, 64, 2}, {16, 62, 2},
                         {18, 65, 1}, {19, 64, 1}, {20, 62, 2}, {22, 58, 2}, {24, 57, 2}, {26, 61, 2},
                         {28, 62, 4}};
  const Phrase rise = {{0, 65, 2},  {2, 69, 2},  {4, 72, 3},  {7, 70, 1},  {8, 69, 2},  {10, 65, 2},
                       {12, 67, 4}, {16, 70, 2}, {18, 69, 1}, {19, 67, 1}, {20, 65, 2}, {22, 62, 2},
                       {24, 64, 2}, {26, 65, 1}, {27, 64, 1}, {28, 61, 4}};
  const std::vector<Chord> home = {dm, bb, gm, a, dm, bb, a, dm};
  const std::vector<Section> sections = {{home, threat, 0},
                                         {home, threat, 1},
                                         {{f, c, dm, dm, bb, c, a, a}, rise, 2},
                                         {home, threat, 3}};
  return Track("boss music", sections, 100.0f, 90, loudness, StompBar, StompTune);
}

ClipRef SoundBank::MenuMusic(float loudness) {
  const Chord cM{60, 64, 67}, am{57, 60, 64}, fM{53, 57, 60}, gM{55, 59, 62}, dm{50, 53, 57}, em{52, 55, 59};
  const Phrase song = {{0, 76, 1.5f},  {2, 79, 2},   {4, 81, 1},  {5, 79, 1},  {6, 76, 2},       {8, 77, 1},
                       {9, 81, 1},     {10, 84, 1},  {11, 81, 1}, {12, 79, 2}, {14, 74, 1.5f},  {15.5f, 71, 0.5f},
                       {16, 72, 1.5f}, {18, 76, 2},  {20, 77, 1}, {21, 76, 1}, {22, 72, 2},     {24, 74, 1},
                       {25, 77, 1},    {26, 76, 1},  {27, 74, 1}, {28, 72, 4}};
  const Phrase bridge = {{0, 81, 2}, {2, 79, 1}, {3, 77, 1}, {4, 76, 3}, {8, 74, 2},  {10, 76, 1}, {11, 77, 1},
                         {12, 79, 4}, {16, 81, 2}, {18, 84, 2}, {20, 83, 2}, {22, 79, 2}, {24, 77, 2},
                         {26, 76, 1}, {27, 74, 1}, {28, 71, 4}};
  const std::vector<Chord> home = {cM, am, fM, gM, cM, am, dm, cM};
  const std::vector<Section> sections = {
      {home, song, 0}, {{fM, em, dm, cM, fM, em, dm, gM}, bridge, 1}, {home, song, 2}};
  auto bar = [](Synth& s, const Chord& chord, float t, float beat, int pass, bool) { WalkBar(s, chord, t, beat, pass); };
  return Track("menu music", sections, 96.0f, 70, loudness, bar, WalkTune);
}
