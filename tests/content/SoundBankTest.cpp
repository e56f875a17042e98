#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/SoundBank.h"
#include "content/SoundOverlaps.h"
#include "services/AudioManager.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"

namespace {

// Every effect name the game asks for, variants spelled out.
std::vector<std::string> GameEffectNames() {
  std::vector<std::string> names = {"bow",
                                    "button click",
                                    "countdown",
                                    "countdown clang",
                                    "countdown fight",
                                    "tower capture",
                                    "deploy",
                                    "tower enter",
                                    "tower upgrade",
                                    "tower upgrade unavailable",
                                    "win",
                                    "lose",
                                    "troll boulder hit",
                                    "troll throw",
                                    "troll smash",
                                    "troll fall",
                                    "coins",
                                    "menu upgrade",
                                    "menu upgrade complete",
                                    "crystals"};
  for (int v = 1; v <= 5; ++v) names.push_back("grunt " + std::to_string(v));
  for (int v = 1; v <= 3; ++v) names.push_back("hit " + std::to_string(v));
  for (int v = 1; v <= 2; ++v) names.push_back("gremlins " + std::to_string(v));
  return names;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

std::vector<ClipRef> Tracks(const SoundBank& bank) { return {bank.menuMusic(), bank.battleMusic(), bank.bossMusic()}; }

TEST(SoundBank, HoldsEveryEffectOnceShortAndWithinRange) {
  const SoundBank& bank = SoundBank::Get();
  const auto names = GameEffectNames();
  ASSERT_EQ(bank.effects().size(), names.size());
  std::set<std::vector<float>> distinct;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const ClipRef clip = bank.Find(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_LE(Peak(clip->samples()), Synth::kPeakCeiling);
    EXPECT_LT(clip->length(), 3.5f) << "an effect must not outlast the moment it marks";
    distinct.insert(clip->samples());
  }
  EXPECT_EQ(distinct.size(), names.size()) << "two names share the same sound";
  EXPECT_FALSE(bank.Find("no such sound"));
}

// Effects of one role come across equally loud, whatever their shape; the music sits under all of them.
TEST(SoundBank, EachRoleSitsAtItsLoudnessAndTheMusicBelowThem) {
  const SoundBank& bank = SoundBank::Get();
  bank.MakeAheadOfUse();  // the tracks on workers, side by side, as in the game
  for (const SoundBank::Effect& effect : bank.effects()) {
    SCOPED_TRACE(effect.clip->name());
    EXPECT_NEAR(Loudness::LoudestBlock(effect.clip->samples(), effect.clip->sampleRate()), bank.Target(effect.role), 1.0)
        << "a recipe too spiky for its loudness: soften its attack rather than let it sit quieter";
  }
  const float quietestEffects = std::min({bank.levels().feedback, bank.levels().event, bank.levels().fanfare});
  for (const ClipRef& track : Tracks(bank)) {
    SCOPED_TRACE(track->name());
    const double loudness = Loudness::Integrated(track->samples(), track->sampleRate());
    EXPECT_NEAR(loudness, bank.levels().music, 0.5);
    EXPECT_LT(loudness, quietestEffects - 3.0);
  }
}

// A small phone speaker plays little below 300 Hz: every effect must keep most of its loudness there.
TEST(SoundBank, EveryEffectCarriesOnAPhoneSpeaker) {
  constexpr double kMostLost = 6.0;  // LU
  for (const SoundBank::Effect& effect : SoundBank::Get().effects()) {
    SCOPED_TRACE(effect.clip->name());
    const auto& s = effect.clip->samples();
    const int rate = effect.clip->sampleRate();
    EXPECT_LE(Loudness::LoudestBlock(s, rate) - Loudness::LoudestBlock(Loudness::PhoneSpeaker(s, rate), rate),
              kMostLost);
  }
}

// The sound has died away inside the buffer, and the last 20 ms fade to silence rather than stop.
TEST(SoundBank, EveryEffectEndsWithItsTailInsideAndAFade) {
  for (const SoundBank::Effect& effect : SoundBank::Get().effects()) {
    SCOPED_TRACE(effect.clip->name());
    const auto& s = effect.clip->samples();
    const float peak = Peak(s);
    const auto fade = static_cast<std::size_t>(0.02f * effect.clip->sampleRate());
    ASSERT_GT(s.size(), 3 * fade);
    for (std::size_t j = 0; j < fade; ++j)
      ASSERT_LE(std::abs(s[s.size() - 1 - j]), peak * static_cast<float>(j + 1) / static_cast<float>(fade) + 1e-6f)
          << "cut off " << j << " samples before the end";
    EXPECT_LE(std::abs(s.back()), peak * 1e-3f);
    const std::vector<float> tail(s.end() - static_cast<std::ptrdiff_t>(2 * fade), s.end() - static_cast<std::ptrdiff_t>(fade));
    EXPECT_LE(Peak(tail), peak * 0.03f) << "still ringing when the fade begins";
  }
}

TEST(SoundBank, MusicIsLongAndLoopsWithoutAJump) {
  const SoundBank& bank = SoundBank::Get();
  std::set<std::vector<float>> distinct;
  for (const ClipRef& track : Tracks(bank)) {
    SCOPED_TRACE(track->name());
    EXPECT_GE(track->length(), 60.0f);
    EXPECT_LE(Peak(track->samples()), Synth::kPeakCeiling);
    // Across the seam the wave moves no more than it does between neighbours anywhere else.
    const auto& s = track->samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), 3u);
}

// The worst piles of effects over their music, at default volumes: the levels leave the limiter
// little to do, and what comes out of it never reaches full scale.
TEST(SoundBank, WorstOverlapsNeverReachFullScale) {
  const SoundBank& bank = SoundBank::Get();
  const float mostLimited = std::pow(10.0f, 4.5f / 20.0f);  // the limiter takes at most 4.5 dB
  for (const SoundOverlaps::Overlap& overlap : SoundOverlaps::Worst()) {
    SCOPED_TRACE(overlap.label);
    for (const SoundOverlaps::Cue& cue : overlap.cues) ASSERT_TRUE(bank.Find(cue.effect)) << cue.effect;
    const SoundOverlaps::Peak peak = SoundOverlaps::WorstPeak(bank, overlap, 0.5f);
    EXPECT_LE(peak.limited, MixLimiter::kCeiling + 1e-6f);
    EXPECT_LE(peak.raw, mostLimited) << "at " << peak.musicOffset << " s into the track";
  }
}

// The same recipe gives the same clip on the calling thread as on the workers.
TEST(SoundBank, IsTheSameOnEveryBuildAndOnTheWorkerThread) {
  const SoundBank& ahead = SoundBank::Get();
  ahead.MakeAheadOfUse();
  const SoundBank fresh(ahead.levels());
  for (const char* name : {"hit 2", "win", "troll smash"})
    EXPECT_EQ(fresh.Find(name)->samples(), ahead.Find(name)->samples()) << name;
  EXPECT_EQ(fresh.battleMusic()->samples(), ahead.battleMusic()->samples());
}

// Without a sound card nothing is synthesised, yet the game hears of every clip under its name.
TEST(SoundBank, ARunWithoutSoundMakesNoClip) {
  RecordingAudioDevice device;
  AudioDevice::SetCurrent(&device);
  {
    const SoundBank bank(SoundBank::Get().levels());
    World world;
    auto& audio = world.CreateObject("Audio").AddComponent<AudioManager>();
    bank.Fill(audio);
    audio.PlayGameplayMusic();
    audio.Play("countdown");
    ASSERT_EQ(audio.sounds.size(), GameEffectNames().size());
    EXPECT_EQ(device.OneShotClips(), std::vector<std::string>{"countdown"});
    for (const SoundBank::Effect& effect : bank.effects()) EXPECT_FALSE(effect.clip->ready()) << effect.clip->name();
    for (const ClipRef& track : Tracks(bank)) EXPECT_FALSE(track->ready()) << track->name();
  }
  AudioDevice::SetCurrent(nullptr);
}

}  // namespace
