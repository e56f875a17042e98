#include "content/SoundOverlaps.h"

#include <algorithm>
#include <cmath>

#include "content/SoundBank.h"
#include "platform/audio/MixLimiter.h"

namespace {
const ClipRef* TrackOf(const SoundBank& bank, SoundOverlaps::Track track) {
  switch (track) {
    case SoundOverlaps::Track::Menu: return &bank.menuMusic();
    case SoundOverlaps::Track::Battle: return &bank.battleMusic();
    case SoundOverlaps::Track::Boss: return &bank.bossMusic();
    case SoundOverlaps::Track::None: break;
  }
  return nullptr;
}

float Loudest(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}
}  // namespace

const std::vector<SoundOverlaps::Overlap>& SoundOverlaps::Worst() {
  using T = Track;
  static const std::vector<Overlap> overlaps = {
      {"countdown clang + fight", {{"countdown clang", 0.0f}, {"countdown fight", 0.0f}}, T::Battle, 1.0f},
      {"melee: 3 hits, 2 grunts, tower enter",
       {{"hit 1", 0.0f}, {"hit 2", 0.02f}, {"hit 3", 0.05f}, {"grunt 2", 0.03f}, {"grunt 4", 0.06f},
        {"tower enter", 0.04f}},
       T::Battle, 1.0f},
      {"deploy + tower enter + hit", {{"deploy", 0.0f}, {"tower enter", 0.1f}, {"hit 1", 0.12f}}, T::Battle, 1.0f},
      {"tower capture + win", {{"tower capture", 0.0f}, {"tower enter", 0.0f}, {"win", 0.1f}}, T::Battle, 0.5f},
      {"tower capture + lose", {{"tower capture", 0.0f}, {"lose", 0.1f}}, T::Battle, 0.5f},
      {"boulder hit + tower capture", {{"troll boulder hit", 0.0f}, {"tower capture", 0.0f}}, T::Boss, 1.0f},
      {"troll smash + melee", {{"troll smash", 0.0f}, {"grunt 1", 0.02f}, {"grunt 3", 0.04f}, {"hit 2", 0.0f}},
       T::Boss, 1.0f},
      {"troll fall + win", {{"troll fall", 0.0f}, {"hit 3", 0.0f}, {"win", 0.3f}}, T::Boss, 0.5f},
      {"coins + menu upgrade + click", {{"button click", 0.0f}, {"coins", 0.0f}, {"menu upgrade", 0.0f}}, T::Menu,
       1.0f},
      {"crystals + upgrade complete", {{"crystals", 0.0f}, {"menu upgrade", 0.0f}, {"menu upgrade complete", 0.0f}},
       T::Menu, 1.0f},
  };
  return overlaps;
}

std::vector<float> SoundOverlaps::Mix(const SoundBank& bank, const Overlap& overlap, float musicOffset) {
  int rate = 0;
  std::size_t length = 0;
  for (const Cue& cue : overlap.cues)
    if (const ClipRef clip = bank.Find(cue.effect)) {
      rate = clip->sampleRate();
      length = std::max(length, static_cast<std::size_t>(std::lround(cue.at * rate)) + clip->samples().size());
    }
  std::vector<float> mix(length, 0.0f);
  for (const Cue& cue : overlap.cues)
    if (const ClipRef clip = bank.Find(cue.effect)) {
      const auto start = static_cast<std::size_t>(std::lround(cue.at * rate));
      const std::vector<float>& s = clip->samples();
      for (std::size_t i = 0; i < s.size(); ++i) mix[start + i] += s[i];
    }
  if (const ClipRef* track = TrackOf(bank, overlap.track); track && *track && !(*track)->samples().empty()) {
    const std::vector<float>& music = (*track)->samples();
    std::size_t at = static_cast<std::size_t>(std::lround(musicOffset * (*track)->sampleRate())) % music.size();
    for (float& s : mix) {
      s += overlap.musicLevel * music[at];
      if (++at == music.size()) at = 0;
    }
  }
  return mix;
}

SoundOverlaps::Peak SoundOverlaps::WorstPeak(const SoundBank& bank, const Overlap& overlap, float step) {
  const ClipRef* track = TrackOf(bank, overlap.track);
  const float trackLength = track && *track ? (*track)->length() : 0.0f;
  Peak worst{0.0f, 0.0f, 0.0f};
  for (float offset = 0.0f; offset == 0.0f || offset < trackLength; offset += step) {
    std::vector<float> mix = Mix(bank, overlap, offset);
    const float raw = Loudest(mix);
    const int rate = bank.effects().empty() ? 44100 : bank.effects().front().clip->sampleRate();
    MixLimiter limiter(rate, 1);
    limiter.Process(mix);
    worst.limited = std::max(worst.limited, Loudest(mix));
    if (raw > worst.raw) worst = {raw, worst.limited, offset};
  }
  return worst;
}
