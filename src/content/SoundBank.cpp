#include "content/SoundBank.h"

#include <functional>
#include <future>
#include <utility>

#include "flow/AudioManager.h"
#include "platform/audio/Synth.h"
#include "platform/system/Concurrency.h"

namespace {

float Note(int midi) { return Synth::NoteFrequency(midi); }

// Partials of a struck metal bar: inharmonic ratios make it ring like metal, not like a string.
void Strike(Synth& s, float start, float base, float amplitude, float decay) {
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  const float levels[] = {1.0f, 0.7f, 0.45f, 0.25f};
  for (int i = 0; i < 4; ++i)
    s.Add(Tone{.wave = Wave::Sine, .start = start, .duration = decay * 5.0f, .frequency = base * ratios[i],
               .amplitude = amplitude * levels[i], .attack = 0.0005f, .decay = decay / (1.0f + i)});
  s.Add(NoiseBurst{.start = start, .duration = 0.04f, .amplitude = amplitude * 0.6f, .attack = 0.0005f,
                   .decay = 0.01f, .cutoff = 9000.0f, .highPass = 1500.0f});
}

// A short major arpeggio, the "something good happened" motif shared by several effects.
void Arpeggio(Synth& s, float start, const std::vector<int>& notes, float gap, float length, float amplitude) {
  float t = start;
  for (int midi : notes) {
    s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = length, .frequency = Note(midi),
               .amplitude = amplitude, .attack = 0.003f, .decay = length * 0.4f});
    t += gap;
  }
}

ClipRef Bow() {
  Synth s(0.45f, false, 11);
  s.Add(Pluck{.duration = 0.42f, .frequency = 196.0f, .amplitude = 0.9f, .damping = 0.985f, .brightness = 0.8f});
  s.Add(Tone{.duration = 0.12f, .frequency = 330.0f, .endFrequency = 180.0f, .amplitude = 0.3f, .decay = 0.04f});
  s.Add(NoiseBurst{.duration = 0.18f, .amplitude = 0.25f, .attack = 0.01f, .decay = 0.05f, .cutoff = 6000.0f,
                   .endCutoff = 1500.0f, .highPass = 800.0f});
  return s.Build("bow");
}

ClipRef ButtonClick() {
  Synth s(0.06f, false, 12);
  s.Add(Tone{.duration = 0.05f, .frequency = 1400.0f, .endFrequency = 900.0f, .amplitude = 0.6f, .attack = 0.001f,
             .decay = 0.012f});
  s.Add(NoiseBurst{.duration = 0.01f, .amplitude = 0.3f, .attack = 0.0005f, .decay = 0.003f, .cutoff = 8000.0f,
                   .highPass = 2000.0f});
  return s.Build("button click", 0.7f);
}

ClipRef Countdown() {
  Synth s(0.25f, false, 13);
  s.Add(Tone{.wave = Wave::Square, .duration = 0.2f, .frequency = 880.0f, .amplitude = 0.4f, .decay = 0.12f});
  s.Add(Tone{.duration = 0.2f, .frequency = 1760.0f, .amplitude = 0.15f, .decay = 0.06f});
  return s.Build("countdown");
}

ClipRef CountdownClang() {
  Synth s(1.5f, false, 14);
  Strike(s, 0.0f, 311.0f, 0.5f, 0.28f);
  s.Add(Tone{.duration = 1.4f, .frequency = 311.0f * 1.5f, .amplitude = 0.15f, .attack = 0.001f, .decay = 0.5f});
  s.Echo(0.09f, 0.25f);
  return s.Build("countdown clang");
}

ClipRef CountdownFight() {
  Synth s(0.8f, false, 15);
  for (int midi : {55, 59, 62, 67})
    s.Add(Tone{.wave = Wave::Saw, .duration = 0.72f, .frequency = Note(midi) * 0.94f, .endFrequency = Note(midi),
               .amplitude = 0.22f, .attack = 0.02f, .decay = 0.35f});
  s.Add(Tone{.duration = 0.25f, .frequency = 150.0f, .endFrequency = 50.0f, .amplitude = 0.8f, .attack = 0.002f,
             .decay = 0.08f});
  s.Add(NoiseBurst{.duration = 0.15f, .amplitude = 0.4f, .attack = 0.001f, .decay = 0.05f, .cutoff = 5000.0f});
  return s.Build("countdown fight");
}

ClipRef TowerCapture() {
  Synth s(0.8f, false, 16);
  Arpeggio(s, 0.0f, {72, 76, 79, 84}, 0.09f, 0.4f, 0.35f);
  s.Add(Tone{.start = 0.27f, .duration = 0.5f, .frequency = Note(96), .amplitude = 0.1f, .attack = 0.01f,
             .decay = 0.15f});
  return s.Build("tower capture");
}

ClipRef Deploy() {
  Synth s(0.6f, false, 17);
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.18f, .frequency = Note(67), .amplitude = 0.35f, .attack = 0.02f,
             .decay = 0.3f, .vibratoDepth = 0.01f});
  s.Add(Tone{.wave = Wave::Saw, .start = 0.16f, .duration = 0.4f, .frequency = Note(72), .amplitude = 0.4f,
             .attack = 0.02f, .decay = 0.25f, .vibratoDepth = 0.015f, .vibratoRate = 6.0f});
  for (float t : {0.0f, 0.06f, 0.12f})
    s.Add(NoiseBurst{.start = t, .duration = 0.06f, .amplitude = 0.3f, .attack = 0.001f, .decay = 0.02f,
                     .cutoff = 1200.0f});
  return s.Build("deploy");
}

ClipRef TowerEnter() {
  Synth s(0.18f, false, 18);
  s.Add(Tone{.duration = 0.15f, .frequency = 160.0f, .endFrequency = 70.0f, .amplitude = 0.8f, .attack = 0.002f,
             .decay = 0.05f});
  s.Add(NoiseBurst{.duration = 0.04f, .amplitude = 0.35f, .attack = 0.001f, .decay = 0.01f, .cutoff = 3000.0f,
                   .highPass = 300.0f});
  return s.Build("tower enter", 0.7f);
}

ClipRef TowerUpgrade() {
  Synth s(0.9f, false, 19);
  Arpeggio(s, 0.0f, {79, 83, 86, 91, 95}, 0.05f, 0.4f, 0.3f);
  s.Add(Tone{.start = 0.2f, .duration = 0.6f, .frequency = Note(98), .amplitude = 0.08f, .attack = 0.05f,
             .decay = 0.2f, .vibratoDepth = 0.01f, .vibratoRate = 8.0f});
  s.Echo(0.12f, 0.3f);
  return s.Build("tower upgrade");
}

ClipRef TowerUpgradeUnavailable() {
  Synth s(0.4f, false, 20);
  s.Add(Tone{.wave = Wave::Square, .duration = 0.14f, .frequency = 196.0f, .endFrequency = 185.0f,
             .amplitude = 0.45f, .decay = 0.15f});
  s.Add(Tone{.wave = Wave::Square, .start = 0.17f, .duration = 0.2f, .frequency = 147.0f, .endFrequency = 139.0f,
             .amplitude = 0.45f, .decay = 0.12f});
  return s.Build("tower upgrade unavailable", 0.55f);
}

// A soldier's dying grunt: a buzzing voice that falls in pitch, with a breath of noise.
ClipRef Grunt(int variant) {
  struct Voice {
    float from, to, length;
  };
  const Voice voices[] = {{150, 95, 0.28f}, {130, 80, 0.32f}, {175, 110, 0.24f}, {115, 70, 0.36f}, {160, 100, 0.3f}};
  const Voice& v = voices[variant - 1];
  Synth s(v.length + 0.02f, false, 30 + variant);
  s.Add(Tone{.wave = Wave::Saw, .duration = v.length, .frequency = v.from, .endFrequency = v.to, .amplitude = 0.5f,
             .attack = 0.02f, .decay = v.length * 0.6f, .vibratoDepth = 0.03f, .vibratoRate = 9.0f});
  s.Add(Tone{.duration = v.length, .frequency = v.from * 3.1f, .endFrequency = v.to * 3.0f, .amplitude = 0.15f,
             .attack = 0.02f, .decay = v.length * 0.5f});
  s.Add(NoiseBurst{.duration = v.length * 0.7f, .amplitude = 0.12f, .attack = 0.01f, .decay = v.length * 0.3f,
                   .cutoff = 1500.0f});
  return s.Build("grunt " + std::to_string(variant), 0.7f);
}

// A blow in a melee: a thump and a slap of noise, a touch of metal on the second.
ClipRef Hit(int variant) {
  struct Blow {
    float cutoff, thump, length;
  };
  const Blow blows[] = {{3500, 180, 0.09f}, {5000, 140, 0.11f}, {2500, 220, 0.08f}};
  const Blow& b = blows[variant - 1];
  Synth s(b.length + 0.1f, false, 40 + variant);
  s.Add(NoiseBurst{.duration = b.length, .amplitude = 0.7f, .attack = 0.0005f, .decay = b.length * 0.25f,
                   .cutoff = b.cutoff, .endCutoff = b.cutoff * 0.4f, .highPass = 400.0f});
  s.Add(Tone{.duration = b.length, .frequency = b.thump, .endFrequency = b.thump * 0.5f, .amplitude = 0.6f,
             .attack = 0.001f, .decay = b.length * 0.3f});
  if (variant == 2)
    s.Add(Tone{.duration = 0.15f, .frequency = 2100.0f, .amplitude = 0.12f, .attack = 0.001f, .decay = 0.04f});
  return s.Build("hit " + std::to_string(variant), 0.7f);
}

ClipRef Win() {
  Synth s(1.9f, false, 21);
  struct N {
    float at;
    int midi;
    float length;
  };
  const N fanfare[] = {{0.0f, 72, 0.14f}, {0.15f, 72, 0.14f}, {0.3f, 72, 0.14f},
                       {0.45f, 76, 0.3f}, {0.75f, 79, 0.3f},  {1.05f, 84, 0.75f}};
  for (const N& n : fanfare)
    s.Add(Tone{.wave = Wave::Square, .start = n.at, .duration = n.length, .frequency = Note(n.midi),
               .amplitude = 0.3f, .attack = 0.01f, .vibratoDepth = n.length > 0.5f ? 0.008f : 0.0f});
  s.Add(Tone{.wave = Wave::Triangle, .start = 0.75f, .duration = 0.3f, .frequency = Note(76), .amplitude = 0.2f});
  s.Add(Tone{.wave = Wave::Triangle, .start = 1.05f, .duration = 0.75f, .frequency = Note(79), .amplitude = 0.2f});
  for (float t : {0.0f, 1.05f})
    s.Add(Tone{.start = t, .duration = 0.5f, .frequency = 98.0f, .endFrequency = 80.0f, .amplitude = 0.5f,
               .attack = 0.002f, .decay = 0.15f});
  s.Echo(0.15f, 0.2f);
  return s.Build("win");
}

ClipRef Lose() {
  Synth s(2.0f, false, 22);
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{.wave = Wave::Triangle, .start = 0.35f * i, .duration = 0.34f, .frequency = Note(notes[i]),
               .amplitude = 0.4f, .attack = 0.01f, .decay = 0.4f});
  s.Add(Tone{.wave = Wave::Triangle, .start = 1.05f, .duration = 0.9f, .frequency = Note(64), .amplitude = 0.4f,
             .attack = 0.01f, .decay = 0.6f, .vibratoDepth = 0.012f});
  s.Add(Tone{.start = 1.05f, .duration = 0.9f, .frequency = Note(40), .amplitude = 0.4f, .attack = 0.01f,
             .decay = 0.5f});
  return s.Build("lose");
}

ClipRef TrollBoulderHit() {
  Synth s(1.0f, false, 23);
  s.Add(Tone{.duration = 0.6f, .frequency = 90.0f, .endFrequency = 30.0f, .amplitude = 0.9f, .attack = 0.002f,
             .decay = 0.18f});
  s.Add(NoiseBurst{.duration = 0.9f, .amplitude = 0.8f, .attack = 0.001f, .decay = 0.22f, .cutoff = 2500.0f,
                   .endCutoff = 300.0f});
  // Stones rattling down after the crash.
  for (float t : {0.12f, 0.21f, 0.27f, 0.38f, 0.45f, 0.58f})
    s.Add(NoiseBurst{.start = t, .duration = 0.05f, .amplitude = 0.15f, .attack = 0.001f, .decay = 0.012f,
                     .cutoff = 4000.0f, .highPass = 800.0f});
  return s.Build("troll boulder hit");
}

ClipRef TrollThrow() {
  Synth s(0.7f, false, 24);
  s.Add(Tone{.wave = Wave::Saw, .duration = 0.25f, .frequency = 90.0f, .endFrequency = 70.0f, .amplitude = 0.4f,
             .attack = 0.02f, .decay = 0.15f});
  s.Add(NoiseBurst{.start = 0.1f, .duration = 0.55f, .amplitude = 0.5f, .attack = 0.2f, .decay = 0.15f,
                   .cutoff = 800.0f, .endCutoff = 3500.0f, .highPass = 300.0f});
  return s.Build("troll throw");
}

ClipRef TrollSmash() {
  Synth s(1.4f, false, 25);
  s.Add(Tone{.duration = 1.3f, .frequency = 55.0f, .endFrequency = 32.0f, .amplitude = 0.9f, .attack = 0.003f,
             .decay = 0.45f});
  s.Add(Tone{.wave = Wave::Triangle, .duration = 1.0f, .frequency = 41.0f, .endFrequency = 30.0f,
             .amplitude = 0.5f, .attack = 0.01f, .decay = 0.4f});
  s.Add(NoiseBurst{.duration = 1.3f, .amplitude = 0.7f, .attack = 0.002f, .decay = 0.4f, .cutoff = 350.0f,
                   .endCutoff = 120.0f});
  s.Add(NoiseBurst{.duration = 0.08f, .amplitude = 0.4f, .attack = 0.0005f, .decay = 0.02f, .cutoff = 3000.0f});
  return s.Build("troll smash", 0.9f);
}

ClipRef TrollFall() {
  Synth s(1.8f, false, 26);
  s.Add(Tone{.wave = Wave::Saw, .duration = 1.0f, .frequency = 130.0f, .endFrequency = 55.0f, .amplitude = 0.45f,
             .attack = 0.05f, .decay = 0.6f, .vibratoDepth = 0.04f, .vibratoRate = 7.0f});
  s.Add(Tone{.start = 1.0f, .duration = 0.7f, .frequency = 70.0f, .endFrequency = 28.0f, .amplitude = 0.9f,
             .attack = 0.002f, .decay = 0.2f});
  s.Add(NoiseBurst{.start = 1.0f, .duration = 0.7f, .amplitude = 0.6f, .attack = 0.001f, .decay = 0.2f,
                   .cutoff = 1200.0f, .endCutoff = 200.0f});
  return s.Build("troll fall", 0.9f);
}

// Gremlins gibber: quick high squeaks jumping about in pitch.
ClipRef Gremlins(int variant) {
  const std::vector<std::pair<float, float>> squeaks[] = {
      {{900, 1200}, {700, 650}, {1100, 1300}, {800, 1000}, {1200, 900}, {950, 1250}, {650, 800}, {1150, 1400}},
      {{600, 750}, {1000, 800}, {750, 1100}, {1300, 1000}, {850, 950}, {700, 1200}, {1050, 700}}};
  const auto& list = squeaks[variant - 1];
  Synth s(0.075f * static_cast<float>(list.size()) + 0.1f, false, 50 + variant);
  float t = 0.0f;
  for (const auto& [from, to] : list) {
    s.Add(Tone{.wave = Wave::Triangle, .start = t, .duration = 0.06f, .frequency = from, .endFrequency = to,
               .amplitude = 0.4f, .attack = 0.004f, .vibratoDepth = 0.05f, .vibratoRate = 30.0f});
    t += variant == 1 ? 0.075f : 0.085f;
  }
  return s.Build("gremlins " + std::to_string(variant), 0.55f);
}

ClipRef Coins() {
  Synth s(0.55f, false, 27);
  s.Add(Tone{.wave = Wave::Square, .duration = 0.08f, .frequency = Note(83), .amplitude = 0.3f, .attack = 0.002f});
  s.Add(Tone{.wave = Wave::Square, .start = 0.08f, .duration = 0.42f, .frequency = Note(88), .amplitude = 0.3f,
             .attack = 0.002f, .decay = 0.12f});
  s.Add(Tone{.start = 0.08f, .duration = 0.42f, .frequency = Note(100), .amplitude = 0.06f, .decay = 0.08f});
  return s.Build("coins", 0.75f);
}

ClipRef MenuUpgrade() {
  Synth s(0.75f, false, 28);
  Strike(s, 0.0f, 1200.0f, 0.3f, 0.05f);
  Strike(s, 0.18f, 1350.0f, 0.3f, 0.05f);
  s.Add(Tone{.wave = Wave::Triangle, .start = 0.3f, .duration = 0.4f, .frequency = Note(72), .endFrequency = Note(79),
             .amplitude = 0.35f, .attack = 0.01f, .decay = 0.2f});
  return s.Build("menu upgrade");
}

ClipRef MenuUpgradeComplete() {
  Synth s(1.4f, false, 29);
  Arpeggio(s, 0.0f, {72, 76, 79}, 0.1f, 0.3f, 0.3f);
  for (int midi : {84, 88, 91})
    s.Add(Tone{.wave = Wave::Triangle, .start = 0.3f, .duration = 1.0f, .frequency = Note(midi), .amplitude = 0.2f,
               .attack = 0.01f, .decay = 0.35f});
  Strike(s, 0.3f, Note(96), 0.08f, 0.2f);
  return s.Build("menu upgrade complete");
}

ClipRef Crystals() {
  Synth s(1.1f, false, 60);
  float t = 0.0f;
  for (int midi : {88, 92, 95, 100}) {
    const float f = Note(midi);
    s.Add(Tone{.start = t, .duration = 0.6f, .frequency = f, .amplitude = 0.25f, .attack = 0.003f, .decay = 0.2f});
    s.Add(Tone{.start = t, .duration = 0.6f, .frequency = f + 3.0f, .amplitude = 0.15f, .attack = 0.003f,
               .decay = 0.2f});  // the slow beat between the two makes it shimmer like glass
    t += 0.06f;
  }
  s.Echo(0.1f, 0.35f);
  return s.Build("crystals", 0.75f);
}

std::vector<std::function<ClipRef()>> EffectRecipes() {
  std::vector<std::function<ClipRef()>> recipes = {
      Bow,  ButtonClick, Countdown,       CountdownClang, CountdownFight, TowerCapture, Deploy,
      TowerEnter, TowerUpgrade, TowerUpgradeUnavailable, Win, Lose, TrollBoulderHit, TrollThrow,
      TrollSmash, TrollFall, Coins, MenuUpgrade, MenuUpgradeComplete, Crystals};
  for (int v = 1; v <= 5; ++v) recipes.push_back([v] { return Grunt(v); });
  for (int v = 1; v <= 3; ++v) recipes.push_back([v] { return Hit(v); });
  for (int v = 1; v <= 2; ++v) recipes.push_back([v] { return Gremlins(v); });
  return recipes;
}

}  // namespace

const SoundBank& SoundBank::Get() {
  static const SoundBank bank = Build();
  return bank;
}

SoundBank SoundBank::Build() {
  // The two tracks are most of the work; each recipe is independent, so all run at once.
  constexpr auto launch = Concurrency::kThreads ? std::launch::async : std::launch::deferred;
  auto menu = std::async(launch, MenuMusic);
  auto battle = std::async(launch, BattleMusic);
  std::vector<std::future<ClipRef>> pending;
  for (auto& recipe : EffectRecipes()) pending.push_back(std::async(launch, recipe));
  SoundBank bank;
  for (auto& clip : pending) bank.effects_.push_back(clip.get());
  bank.menuMusic_ = menu.get();
  bank.battleMusic_ = battle.get();
  return bank;
}

ClipRef SoundBank::Effect(std::string_view name) const {
  for (const ClipRef& clip : effects_)
    if (clip->name() == name) return clip;
  return nullptr;
}

void SoundBank::Fill(AudioManager& manager) const {
  manager.sounds.clear();
  for (const ClipRef& clip : effects_) manager.sounds.push_back(Sound{.name = clip->name(), .clip = clip});
  manager.MenuMusicSource->SetClip(menuMusic_);
  manager.GameplayMusicSource->SetClip(battleMusic_);
}
