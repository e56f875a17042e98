/*
 * Composes the game's sound effects in code and hands them, with the music tracks, to the audio
 * manager. Each recipe function layers tones and noise into a Synth; the constructor wraps the
 * recipes in clips that are finished to the loudness of their role. Get builds the one shared bank
 * from the levels in the tunables, and Fill passes its clips to the manager. Where threads are
 * allowed and the device is audible, Fill also starts workers that make the samples ahead of use,
 * and the destructor stops and joins them.
 */
#include "content/SoundBank.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "services/AudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/system/Concurrency.h"

// A phone's speaker gives back little below 300 Hz, so every effect that has a body in the bass
// also carries its harmonics, a click or a rattle above it: the bass is there for headphones, the
// sound is still there without it.

namespace {

using Role = SoundBank::Role;

float Note(int midi) { return Synth::NoteFrequency(midi); }

// Partials of a struck metal bar: inharmonic ratios make it ring like metal, not like a string.
void Strike(Synth& s, float start, float base, float amplitude, float decay) {
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  const float levels[] = {1.0f, 0.7f, 0.45f, 0.25f};
  // Higher partials fade sooner: with a decay of 0.28 s the four get 0.28, 0.14, 0.093 and 0.07 s,
  // though they share one duration of five decays.
  for (int i = 0; i < 4; ++i)
    s.Add(Tone{.wave = Wave::Sine, .start = start, .duration = decay * 5.0f, .frequency = base * ratios[i],
               .amplitude = amplitude * levels[i], .attack = 0.0005f, .decay = decay / (1.0f + i)});
  // The click of the contact keeps its 0.04 s whatever the bar's decay; only its loudness follows
  // the strike.
  s.Add(NoiseBurst{.start = start, .duration = 0.04f, .amplitude = amplitude * 0.6f, .attack = 0.0005f,
                   .decay = 0.01f, .cutoff = 9000.0f, .highPass = 1500.0f});
}

// A short major arpeggio, the "something good happened" motif shared by several effects.
void Arpeggio(Synth& s, float start, const std::vector<int>& notes, float gap, float length, float amplitude) {
  // Notes start `gap` apart and may overlap. The last one ends at gap * (count - 1) + length,
  // which the caller's clip has to hold: for the tower capture 0.09 * 3 + 0.4 = 0.67 s of 0.8 s.
  float t = start;
  for (int midi : notes) {
    s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = length, .frequency = Note(midi),
               .amplitude = amplitude, .attack = 0.003f, .decay = length * 0.4f});
    t += gap;
  }
}

// The crack on top of a heavy blow: bright noise that a small speaker plays in full.
void Crack(Synth& s, float start, float amplitude, float length, float from = 900.0f) {
  // `from` is the high-pass limit: a lower value lets more body through, as the troll's smash does
  // with 500 Hz.
  s.Add(NoiseBurst{.start = start, .duration = length, .amplitude = amplitude, .attack = 0.0005f,
                   .decay = length * 0.3f, .cutoff = 6000.0f, .endCutoff = 2000.0f, .highPass = from});
}

Synth Bow() {
  Synth s(0.55f, false, 11);
  // The plucked string carries the sound; the short falling tone and the softer noise over it are
  // gone well before the string's 0.42 s are up.
  s.Add(Pluck{.duration = 0.42f, .frequency = 196.0f, .amplitude = 0.9f, .damping = 0.985f, .brightness = 0.8f});
  s.Add(Tone{.duration = 0.12f, .frequency = 330.0f, .endFrequency = 180.0f, .amplitude = 0.3f, .decay = 0.04f});
  s.Add(NoiseBurst{.duration = 0.18f, .amplitude = 0.25f, .attack = 0.01f, .decay = 0.05f, .cutoff = 6000.0f,
                   .endCutoff = 1500.0f, .highPass = 800.0f});
  return s;
}

Synth ButtonClick() {
  Synth s(0.1f, false, 12);
  s.Add(Tone{.duration = 0.05f, .frequency = 1400.0f, .endFrequency = 900.0f, .amplitude = 0.6f, .attack = 0.001f,
             .decay = 0.012f});
  s.Add(NoiseBurst{.duration = 0.01f, .amplitude = 0.3f, .attack = 0.0005f, .decay = 0.003f, .cutoff = 8000.0f,
                   .highPass = 2000.0f});
  return s;
}

// Each count is a short wooden-bell ping that drops a little in pitch, so it reads as a beat.
Synth Countdown() {
  Synth s(0.4f, false, 13);
  // The slide from 1046 to 988 Hz is about a semitone. The next tone runs an octave above it with
  // the same slide, while the triangle an octave below stays level and anchors the pitch.
  s.Add(Tone{.duration = 0.35f, .frequency = 1046.0f, .endFrequency = 988.0f, .amplitude = 0.5f, .attack = 0.001f,
             .decay = 0.09f});
  s.Add(Tone{.duration = 0.2f, .frequency = 2092.0f, .endFrequency = 1976.0f, .amplitude = 0.2f, .attack = 0.001f,
             .decay = 0.04f});
  s.Add(Tone{.wave = Wave::Triangle, .duration = 0.3f, .frequency = 523.0f, .amplitude = 0.25f, .attack = 0.001f,
             .decay = 0.07f});
  s.Add(NoiseBurst{.duration = 0.015f, .amplitude = 0.3f, .attack = 0.0005f, .decay = 0.004f, .cutoff = 7000.0f,
                   .highPass = 1500.0f});
  return s;
}

// A sword on a shield, with the hall answering a quarter of a second later.
Synth CountdownClang() {
  Synth s(1.3f, false, 14);
  Strike(s, 0.0f, 311.0f, 0.5f, 0.28f);
  // A fifth above the bar's base, 466.5 Hz, with a longer decay than the strike's partials, so a
  // hum remains once the clang has faded.
  s.Add(Tone{.duration = 1.2f, .frequency = 311.0f * 1.5f, .amplitude = 0.15f, .attack = 0.001f, .decay = 0.45f});
  s.Echo(0.23f, 0.3f);
  return s;
}

Synth CountdownFight() {
  Synth s(0.8f, false, 15);
  // A G major chord whose notes each begin about a semitone flat (0.94 of the pitch) and slide up
  // into tune, like a horn being blown.
  for (int midi : {55, 59, 62, 67})
    s.Add(Tone{.wave = Wave::Saw, .duration = 0.72f, .frequency = Note(midi) * 0.94f, .endFrequency = Note(midi),
               .amplitude = 0.22f, .attack = 0.02f, .decay = 0.35f});
  s.Add(Tone{.duration = 0.25f, .frequency = 150.0f, .endFrequency = 50.0f, .amplitude = 0.5f, .attack = 0.002f,
             .decay = 0.08f});
  Crack(s, 0.0f, 0.4f, 0.15f, 600.0f);
  return s;
}

Synth TowerCapture() {
  Synth s(0.8f, false, 16);
  Arpeggio(s, 0.0f, {72, 76, 79, 84}, 0.09f, 0.4f, 0.35f);
  // Starts with the arpeggio's last note (3 * 0.09 = 0.27 s) and lies an octave above it; a change
  // of the gap has to move this start too.
  s.Add(Tone{.start = 0.27f, .duration = 0.5f, .frequency = Note(96), .amplitude = 0.1f, .attack = 0.01f,
             .decay = 0.15f});
  return s;
}

Synth Deploy() {
  Synth s(0.6f, false, 17);
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.18f, .frequency = Note(67), .amplitude = 0.35f, .attack = 0.02f,
             .decay = 0.3f, .vibratoDepth = 0.01f});
  // The call rises a fourth. Its second note enters at 0.16 s, before the first ends at 0.18 s, so
  // no hole opens between them.
  s.Add(Tone{.wave = Wave::Saw, .start = 0.16f, .duration = 0.4f, .frequency = Note(72), .amplitude = 0.4f,
             .attack = 0.02f, .decay = 0.25f, .vibratoDepth = 0.015f, .vibratoRate = 6.0f});
  // Boots on the move: short steps of bright gravel.
  for (float t : {0.0f, 0.06f, 0.12f})
    s.Add(NoiseBurst{.start = t, .duration = 0.06f, .amplitude = 0.3f, .attack = 0.001f, .decay = 0.02f,
                     .cutoff = 3000.0f, .highPass = 500.0f});
  return s;
}

// A soldier ducking into a tower: a knock on the wooden door, with a little thump behind it.
Synth TowerEnter() {
  Synth s(0.18f, false, 18);
  s.Add(Tone{.duration = 0.12f, .frequency = 160.0f, .endFrequency = 90.0f, .amplitude = 0.4f, .attack = 0.002f,
             .decay = 0.04f});
  s.Add(Tone{.wave = Wave::Triangle, .duration = 0.1f, .frequency = 620.0f, .endFrequency = 480.0f,
             .amplitude = 0.45f, .attack = 0.001f, .decay = 0.025f});
  s.Add(Tone{.duration = 0.06f, .frequency = 1450.0f, .amplitude = 0.15f, .attack = 0.0005f, .decay = 0.012f});
  s.Add(NoiseBurst{.duration = 0.04f, .amplitude = 0.35f, .attack = 0.001f, .decay = 0.01f, .cutoff = 4000.0f,
                   .highPass = 700.0f});
  return s;
}

Synth TowerUpgrade() {
  Synth s(0.9f, false, 19);
  Arpeggio(s, 0.0f, {79, 83, 86, 91, 95}, 0.05f, 0.4f, 0.3f);
  // Swells in as the fifth and last note of the arpeggio begins, at 4 * 0.05 = 0.2 s, and outlasts
  // it by 0.2 s.
  s.Add(Tone{.start = 0.2f, .duration = 0.6f, .frequency = Note(98), .amplitude = 0.08f, .attack = 0.05f,
             .decay = 0.2f, .vibratoDepth = 0.01f, .vibratoRate = 8.0f});
  s.Echo(0.12f, 0.3f);
  return s;
}

Synth TowerUpgradeUnavailable() {
  Synth s(0.45f, false, 20);
  // Two falling buzzes, a low "uh-uh" with a reedy edge a phone can play.
  s.Add(Tone{.wave = Wave::Square, .duration = 0.14f, .frequency = 196.0f, .endFrequency = 185.0f,
             .amplitude = 0.3f, .decay = 0.15f});
  // Each buzz pairs a square wave with a saw an octave higher, 196 with 392 Hz and later 147 with
  // 294 Hz. The 0.03 s of silence between the pairs keeps them two separate sounds.
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.14f, .frequency = 392.0f, .endFrequency = 370.0f,
             .amplitude = 0.25f, .decay = 0.15f});
  s.Add(Tone{.wave = Wave::Square, .start = 0.17f, .duration = 0.2f, .frequency = 147.0f, .endFrequency = 139.0f,
             .amplitude = 0.3f, .decay = 0.12f});
  s.Add(Tone{.wave = Wave::Saw, .start = 0.17f, .duration = 0.2f, .frequency = 294.0f, .endFrequency = 277.0f,
             .amplitude = 0.25f, .decay = 0.12f});
  return s;
}

// A soldier's dying grunt: a buzzing voice that falls in pitch, its "uh" vowel carried by a formant
// near 700 Hz, with a breath of noise.
Synth Grunt(int variant) {
  struct Voice {
    float from, to, length;
  };
  const Voice voices[] = {{150, 95, 0.28f}, {130, 80, 0.32f}, {175, 110, 0.24f}, {115, 70, 0.36f}, {160, 100, 0.3f}};
  // `variant` counts from 1 and must have a row in the table, so it runs from 1 to 5, the same
  // range as the loop in Recipes. A new voice needs both a row here and a longer loop there.
  const Voice& v = voices[variant - 1];
  Synth s(v.length + 0.06f, false, 30 + variant);
  s.Add(Tone{.wave = Wave::Saw, .duration = v.length, .frequency = v.from, .endFrequency = v.to, .amplitude = 0.4f,
             .attack = 0.02f, .decay = v.length * 0.6f, .vibratoDepth = 0.03f, .vibratoRate = 9.0f});
  // The fourth and fifth harmonics form the vowel: for the first voice they start at 600 and 750
  // Hz, either side of 700 Hz, and fall along with the voice.
  for (float harmonic : {4.0f, 5.0f})
    s.Add(Tone{.duration = v.length, .frequency = v.from * harmonic, .endFrequency = v.to * harmonic,
               .amplitude = 0.22f, .attack = 0.02f, .decay = v.length * 0.5f, .vibratoDepth = 0.03f,
               .vibratoRate = 9.0f});
  s.Add(NoiseBurst{.duration = v.length * 0.7f, .amplitude = 0.15f, .attack = 0.01f, .decay = v.length * 0.3f,
                   .cutoff = 2500.0f, .highPass = 500.0f});
  return s;
}

// A blow in a melee: a slap of noise over a light thump, a touch of metal on the second.
Synth Hit(int variant) {
  struct Blow {
    float cutoff, thump, length;
  };
  const Blow blows[] = {{3500, 180, 0.09f}, {5000, 140, 0.11f}, {2500, 220, 0.08f}};
  // As with the grunts, `variant` starts at 1 and is limited by the rows, here three.
  const Blow& b = blows[variant - 1];
  Synth s(b.length + 0.1f, false, 40 + variant);
  // The slap swells over 3 ms: as loud, but without a lone spike that would eat the mix's headroom.
  s.Add(NoiseBurst{.duration = b.length, .amplitude = 0.7f, .attack = 0.003f, .decay = b.length * 0.3f,
                   .cutoff = b.cutoff, .endCutoff = b.cutoff * 0.4f, .highPass = 600.0f});
  s.Add(Tone{.duration = b.length, .frequency = b.thump, .endFrequency = b.thump * 0.5f, .amplitude = 0.25f,
             .attack = 0.003f, .decay = b.length * 0.3f});
  // Lifts the thump to where a small speaker can play it: for the first blow 180 Hz becomes 540
  // Hz, falling to 360 Hz.
  s.Add(Tone{.wave = Wave::Triangle, .duration = b.length * 0.6f, .frequency = b.thump * 3.0f,
             .endFrequency = b.thump * 2.0f, .amplitude = 0.25f, .attack = 0.001f, .decay = b.length * 0.2f});
  // The ring lasts 0.15 s, longer than the blow's 0.11 s, and still fits the clip, which is 0.1 s
  // longer than the blow.
  if (variant == 2)
    s.Add(Tone{.duration = 0.15f, .frequency = 2100.0f, .amplitude = 0.12f, .attack = 0.001f, .decay = 0.04f});
  return s;
}

// The last note is held and dies away inside the clip; the echo rings out after it.
Synth Win() {
  // The last note ends at 1.05 + 1.3 = 2.35 s, just inside the clip.
  Synth s(2.4f, false, 21);
  struct N {
    float at;
    int midi;
    float length;
  };
  const N fanfare[] = {{0.0f, 72, 0.14f}, {0.15f, 72, 0.14f}, {0.3f, 72, 0.14f},
                       {0.45f, 76, 0.3f}, {0.75f, 79, 0.3f},  {1.05f, 84, 1.3f}};
  // The test for a length over 0.5 s picks out the final note alone, the one that gets a decay and
  // a vibrato.
  for (const N& n : fanfare)
    s.Add(Tone{.wave = Wave::Square, .start = n.at, .duration = n.length, .frequency = Note(n.midi),
               .amplitude = 0.3f, .attack = 0.01f, .decay = n.length > 0.5f ? 0.35f : 0.0f,
               .vibratoDepth = n.length > 0.5f ? 0.008f : 0.0f});
  // A second voice under the last two notes of the fanfare: 76 below 79, then 79 below 84. Its
  // starts and lengths repeat theirs and must change with them.
  s.Add(Tone{.wave = Wave::Triangle, .start = 0.75f, .duration = 0.3f, .frequency = Note(76), .amplitude = 0.2f});
  s.Add(Tone{.wave = Wave::Triangle, .start = 1.05f, .duration = 1.3f, .frequency = Note(79), .amplitude = 0.2f,
             .decay = 0.35f});
  // A drum-like thump and a struck bar mark the first note and the final one.
  for (float t : {0.0f, 1.05f}) {
    s.Add(Tone{.start = t, .duration = 0.5f, .frequency = 98.0f, .endFrequency = 80.0f, .amplitude = 0.3f,
               .attack = 0.002f, .decay = 0.15f});
    Strike(s, t, Note(84), 0.12f, 0.15f);
  }
  s.Echo(0.15f, 0.2f);
  return s;
}

Synth Lose() {
  Synth s(2.2f, false, 22);
  const int notes[] = {67, 66, 65};
  // Three notes fall by semitones, 0.35 s apart; the fourth, a semitone lower still, takes the
  // next step at 3 * 0.35 = 1.05 s and is held.
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{.wave = Wave::Triangle, .start = 0.35f * i, .duration = 0.34f, .frequency = Note(notes[i]),
               .amplitude = 0.4f, .attack = 0.01f, .decay = 0.4f});
  s.Add(Tone{.wave = Wave::Triangle, .start = 1.05f, .duration = 1.1f, .frequency = Note(64), .amplitude = 0.4f,
             .attack = 0.01f, .decay = 0.3f, .vibratoDepth = 0.012f});
  // An octave under the held note, to give the ending weight.
  s.Add(Tone{.wave = Wave::Saw, .start = 1.05f, .duration = 1.1f, .frequency = Note(52), .amplitude = 0.25f,
             .attack = 0.01f, .decay = 0.3f});
  return s;
}

Synth TrollBoulderHit() {
  Synth s(1.0f, false, 23);
  // This falling tone and the closing noise after it hold the bass of the crash; the crack on top
  // keeps to 900 Hz and above.
  s.Add(Tone{.duration = 0.6f, .frequency = 90.0f, .endFrequency = 30.0f, .amplitude = 0.6f, .attack = 0.002f,
             .decay = 0.18f});
  s.Add(NoiseBurst{.duration = 0.9f, .amplitude = 0.6f, .attack = 0.001f, .decay = 0.22f, .cutoff = 2500.0f,
                   .endCutoff = 400.0f});
  Crack(s, 0.0f, 0.5f, 0.25f);
  // Stones rattling down after the crash.
  for (float t : {0.12f, 0.21f, 0.27f, 0.38f, 0.45f, 0.58f, 0.7f})
    s.Add(NoiseBurst{.start = t, .duration = 0.05f, .amplitude = 0.3f, .attack = 0.001f, .decay = 0.012f,
                     .cutoff = 5000.0f, .highPass = 800.0f});
  return s;
}

Synth TrollThrow() {
  Synth s(0.7f, false, 24);
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.25f, .frequency = 180.0f, .endFrequency = 140.0f, .amplitude = 0.4f,
             .attack = 0.02f, .decay = 0.15f});
  // The slow attack of 0.2 s and a cutoff that opens from 800 to 3500 Hz make a rising whoosh,
  // which peaks as the troll's grunt of 0.25 s is ending.
  s.Add(NoiseBurst{.start = 0.1f, .duration = 0.55f, .amplitude = 0.5f, .attack = 0.2f, .decay = 0.15f,
                   .cutoff = 800.0f, .endCutoff = 3500.0f, .highPass = 400.0f});
  return s;
}

// The ground shaking: the rumble for headphones, the crack and the falling earth for a phone.
Synth TrollSmash() {
  Synth s(1.4f, false, 25);
  s.Add(Tone{.duration = 1.3f, .frequency = 55.0f, .endFrequency = 32.0f, .amplitude = 0.6f, .attack = 0.003f,
             .decay = 0.45f});
  // Starts an octave above the 55 Hz rumble; a saw wave is rich in harmonics, so the blow keeps a
  // pitch where the rumble itself can't be heard.
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.6f, .frequency = 110.0f, .endFrequency = 70.0f, .amplitude = 0.35f,
             .attack = 0.003f, .decay = 0.2f});
  s.Add(NoiseBurst{.duration = 1.3f, .amplitude = 0.5f, .attack = 0.002f, .decay = 0.4f, .cutoff = 350.0f,
                   .endCutoff = 120.0f});
  Crack(s, 0.0f, 0.7f, 0.4f, 500.0f);
  for (float t : {0.15f, 0.3f, 0.42f, 0.6f, 0.75f, 0.9f})
    s.Add(NoiseBurst{.start = t, .duration = 0.08f, .amplitude = 0.3f, .attack = 0.002f, .decay = 0.02f,
                     .cutoff = 3000.0f, .highPass = 600.0f});
  return s;
}

Synth TrollFall() {
  Synth s(1.8f, false, 26);
  // The cry is two saws an octave apart that fall together for one second, with the same vibrato
  // so that they sound as one voice.
  s.Add(Tone{.wave = Wave::Saw, .duration = 1.0f, .frequency = 260.0f, .endFrequency = 110.0f, .amplitude = 0.45f,
             .attack = 0.05f, .decay = 0.6f, .vibratoDepth = 0.04f, .vibratoRate = 7.0f});
  s.Add(Tone{.wave = Wave::Saw, .duration = 1.0f, .frequency = 130.0f, .endFrequency = 55.0f, .amplitude = 0.3f,
             .attack = 0.05f, .decay = 0.6f, .vibratoDepth = 0.04f, .vibratoRate = 7.0f});
  // The body lands as the cry ends: this thud, the noise and the crack share the start at 1.0 s
  // and have to move together if the cry's length changes.
  s.Add(Tone{.start = 1.0f, .duration = 0.7f, .frequency = 70.0f, .endFrequency = 28.0f, .amplitude = 0.6f,
             .attack = 0.002f, .decay = 0.2f});
  s.Add(NoiseBurst{.start = 1.0f, .duration = 0.7f, .amplitude = 0.5f, .attack = 0.001f, .decay = 0.2f,
                   .cutoff = 1500.0f, .endCutoff = 300.0f});
  Crack(s, 1.0f, 0.5f, 0.3f, 500.0f);
  return s;
}

// Gremlins gibber: quick high squeaks jumping about in pitch.
Synth Gremlins(int variant) {
  const std::vector<std::pair<float, float>> squeaks[] = {
      {{900, 1200}, {700, 650}, {1100, 1300}, {800, 1000}, {1200, 900}, {950, 1250}, {650, 800}, {1150, 1400}},
      {{600, 750}, {1000, 800}, {750, 1100}, {1300, 1000}, {850, 950}, {700, 1200}, {1050, 700}}};
  // `variant` is 1 or 2, one for each list of squeaks; each pair holds a squeak's first and last
  // frequency.
  const auto& list = squeaks[variant - 1];
  // Sized by the number of squeaks: eight give 0.7 s and seven give 0.625 s. The second list steps
  // by 0.085 s, so its last squeak ends at 6 * 0.085 + 0.06 = 0.57 s, still inside.
  Synth s(0.075f * static_cast<float>(list.size()) + 0.1f, false, 50 + variant);
  float t = 0.0f;
  for (const auto& [from, to] : list) {
    s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = 0.06f, .frequency = from, .endFrequency = to,
               .amplitude = 0.4f, .attack = 0.004f, .vibratoDepth = 0.05f, .vibratoRate = 30.0f});
    // A squeak lasts 0.06 s, which leaves a gap of 0.015 s in the first variant and 0.025 s in the
    // second.
    t += variant == 1 ? 0.075f : 0.085f;
  }
  return s;
}

Synth Coins() {
  Synth s(0.55f, false, 27);
  s.Add(Tone{.wave = Wave::Square, .duration = 0.08f, .frequency = Note(83), .amplitude = 0.3f, .attack = 0.002f});
  // Follows the first note without a pause, a fourth higher; the faint tone after it doubles it an
  // octave up.
  s.Add(Tone{.wave = Wave::Square, .start = 0.08f, .duration = 0.42f, .frequency = Note(88), .amplitude = 0.3f,
             .attack = 0.002f, .decay = 0.12f});
  s.Add(Tone{.start = 0.08f, .duration = 0.42f, .frequency = Note(100), .amplitude = 0.06f, .decay = 0.08f});
  return s;
}

Synth MenuUpgrade() {
  Synth s(0.75f, false, 28);
  // Two hammer blows, the second slightly higher, come before a tone that glides up a fifth.
  Strike(s, 0.0f, 1200.0f, 0.3f, 0.05f);
  Strike(s, 0.18f, 1350.0f, 0.3f, 0.05f);
  s.Add(Tone{.wave = Wave::Triangle, .start = 0.3f, .duration = 0.4f, .frequency = Note(72), .endFrequency = Note(79),
             .amplitude = 0.35f, .attack = 0.01f, .decay = 0.2f});
  return s;
}

Synth MenuUpgradeComplete() {
  Synth s(1.4f, false, 29);
  Arpeggio(s, 0.0f, {72, 76, 79}, 0.1f, 0.3f, 0.3f);
  // The chord falls on the arpeggio's next step, 3 * 0.1 = 0.3 s, and repeats its three notes an
  // octave higher, now together.
  for (int midi : {84, 88, 91})
    s.Add(Tone{.wave = Wave::Triangle, .start = 0.3f, .duration = 1.0f, .frequency = Note(midi), .amplitude = 0.2f,
               .attack = 0.01f, .decay = 0.25f});
  Strike(s, 0.3f, Note(96), 0.08f, 0.2f);
  return s;
}

Synth Crystals() {
  Synth s(1.1f, false, 60);
  float t = 0.0f;
  for (int midi : {88, 92, 95, 100}) {
    const float f = Note(midi);
    s.Add(Tone{.start = t, .duration = 0.6f, .frequency = f, .amplitude = 0.25f, .attack = 0.003f, .decay = 0.2f});
    // The offset is a fixed 3 Hz rather than a ratio, so each of the four notes beats three times
    // a second whatever its pitch.
    s.Add(Tone{.start = t, .duration = 0.6f, .frequency = f + 3.0f, .amplitude = 0.15f, .attack = 0.003f,
               .decay = 0.2f});  // the slow beat between the two makes it shimmer like glass
    t += 0.06f;
  }
  s.Echo(0.1f, 0.35f);
  return s;
}

// `compose` is kept as a function, so listing the recipes costs no synthesis; the work is done
// when a clip needs its samples.
struct Recipe {
  std::string name;
  Role role;
  std::function<Synth()> compose;
};

// In the order the audio manager lists them. Roles: feedback answers a touch or marks the small
// steps of a fight and comes often, so it is the quietest; events mark a turn of the battle or a
// purchase; fanfares close a battle or a long wait.
std::vector<Recipe> Recipes() {
  // The names are what Find compares and what Fill gives the manager's sounds, so renaming one
  // here affects whoever asks for it by name.
  std::vector<Recipe> recipes = {{"bow", Role::Feedback, Bow},
                                 {"button click", Role::Feedback, ButtonClick},
                                 {"countdown", Role::Event, Countdown},
                                 {"countdown clang", Role::Event, CountdownClang},
                                 {"countdown fight", Role::Event, CountdownFight},
                                 {"tower capture", Role::Event, TowerCapture},
                                 {"deploy", Role::Feedback, Deploy},
                                 {"tower enter", Role::Feedback, TowerEnter},
                                 {"tower upgrade", Role::Event, TowerUpgrade},
                                 {"tower upgrade unavailable", Role::Feedback, TowerUpgradeUnavailable},
                                 {"win", Role::Fanfare, Win},
                                 {"lose", Role::Fanfare, Lose},
                                 {"troll boulder hit", Role::Event, TrollBoulderHit},
                                 {"troll throw", Role::Event, TrollThrow},
                                 {"troll smash", Role::Event, TrollSmash},
                                 {"troll fall", Role::Fanfare, TrollFall},
                                 {"coins", Role::Event, Coins},
                                 {"menu upgrade", Role::Event, MenuUpgrade},
                                 {"menu upgrade complete", Role::Fanfare, MenuUpgradeComplete},
                                 {"crystals", Role::Event, Crystals}};
  // The loop limits match the rows of the tables in Grunt, Hit and Gremlins. `v` is captured by
  // value because the recipe runs long after the loop has ended.
  for (int v = 1; v <= 5; ++v) recipes.push_back({"grunt " + std::to_string(v), Role::Feedback, [v] { return Grunt(v); }});
  for (int v = 1; v <= 3; ++v) recipes.push_back({"hit " + std::to_string(v), Role::Feedback, [v] { return Hit(v); }});
  for (int v = 1; v <= 2; ++v)
    recipes.push_back({"gremlins " + std::to_string(v), Role::Event, [v] { return Gremlins(v); }});
  return recipes;
}

// Yields nothing when the tunables can't be loaded, after logging why; Get then falls back to a
// bank built without levels.
std::optional<Tunables::SoundLevels> ShippedLevels() {
  const ContentResult<Tunables> tunables = Tunables::Load(Tunables::DefaultPath());
  if (!tunables.ok()) {
    Log::Error(tunables.Message() + ": the game goes on without sound until the file is mended");
    return std::nullopt;
  }
  return tunables.value->sound;
}

}  // namespace

const SoundBank& SoundBank::Get() {
  // A function's static is built once, on the first call, even if several threads arrive together.
  static const SoundBank bank = [] {
    const std::optional<Tunables::SoundLevels> levels = ShippedLevels();
    // Either branch builds the result in place. That matters because the bank holds a once_flag,
    // which can be neither copied nor moved.
    return levels ? SoundBank(*levels) : SoundBank();
  }();
  return bank;
}

SoundBank::SoundBank(const Tunables::SoundLevels& levels) : levels_(levels) {
  for (Recipe& recipe : Recipes()) {
    const float loudness = Target(recipe.role);
    // The closure owns the composing function and the loudness, as the recipe list is gone once
    // the loop ends. Only `compose` is moved out, so the recipe's name and role can still be read
    // below.
    auto make = [compose = std::move(recipe.compose), loudness] {
      return compose().Finish(loudness, Synth::Measure::LoudestBlock);
    };
    effects_.push_back({std::make_shared<const AudioClip>(recipe.name, make), recipe.role});
  }
  menuMusic_ = MenuMusic(levels.music);
  battleMusic_ = BattleMusic(levels.music);
  bossMusic_ = BossMusic(levels.music);
}

SoundBank::~SoundBank() {
  // The flag has to be set before the joins: workers look at it between clips, so each join waits
  // for no more than the clip in progress. The threads use this bank, and destroying one that is
  // still joinable would end the program.
  stopping_ = true;
  for (std::thread& worker : workers_) worker.join();
}

float SoundBank::Target(Role role) const {
  switch (role) {
    case Role::Feedback: return levels_.feedback;
    case Role::Event: return levels_.event;
    // Leaves the switch for the return below, so the function has a value on every path.
    case Role::Fanfare: break;
  }
  return levels_.fanfare;
}

ClipRef SoundBank::Find(std::string_view name) const {
  // Compares names one by one in list order; an unknown name, or a bank without effects, gives
  // null.
  for (const Effect& effect : effects_)
    if (effect.clip->name() == name) return effect.clip;
  return nullptr;
}

void SoundBank::MakeAheadOfUse() const {
  // Fill may run more than once, but the workers are started only the first time.
  std::call_once(workerStarted_, [this] {
    // The effects first, then the tracks in the order a player first hears them, dealt over as many
    // workers as leave the main thread a core of its own (at most one per group).
    std::vector<std::vector<ClipRef>> groups(1);
    for (const Effect& effect : effects_) groups.front().push_back(effect.clip);
    for (const ClipRef& track : {menuMusic_, battleMusic_, bossMusic_})
      if (track) groups.push_back({track});
    // hardware_concurrency may return 0 when the count is unknown; at least 2 here means at least
    // one queue below, which the remainder by queues.size() relies on.
    const std::size_t cores = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::vector<ClipRef>> queues(std::min(groups.size(), static_cast<std::size_t>(cores - 1)));
    // Groups are dealt in turn. With four groups and three cores there are two queues: the effects
    // and then the battle track in one, the menu and then the boss track in the other.
    for (std::size_t g = 0; g < groups.size(); ++g)
      queues[g % queues.size()].insert(queues[g % queues.size()].end(), groups[g].begin(), groups[g].end());
    for (auto& queue : queues)
      workers_.emplace_back([this, queue = std::move(queue)] {
        for (const ClipRef& clip : queue) {
          if (stopping_) return;
          // Called for its effect alone: it makes the clip's samples on this thread, and the
          // result is not used.
          clip->samples();
        }
      });
  });
}

void SoundBank::Fill(AudioManager& manager) const {
  // Emptied first, so a second call replaces the list instead of doubling it.
  manager.sounds.clear();
  for (const Effect& effect : effects_) manager.sounds.push_back(Sound{.name = effect.clip->name(), .clip = effect.clip});
  // Both music sources must be set on the manager before this call, since they are used without a
  // check.
  manager.MenuMusicSource->SetClip(menuMusic_);
  manager.GameplayMusicSource->SetClip(battleMusic_);
  manager.battleTrack = battleMusic_;
  manager.bossTrack = bossMusic_;
  // Where no thread may start (the browser), each clip is made when it is first played instead.
  if (Concurrency::kThreads && AudioDevice::Current().audible()) MakeAheadOfUse();
}
