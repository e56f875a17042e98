/*
 * Lays a set of effects and a looping music track into one sample buffer and measures how loud the
 * sum gets. The effects go down first and fix the buffer's length; the music is then added over
 * that span. The peak search builds the effects once, adds the music to a fresh copy at each start
 * offset, then rebuilds the loudest mix and runs the limiter over it. Samples are added index by
 * index with no resampling, so the clips need a common sample rate to line up.
 */
#include "content/SoundOverlaps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/SoundBank.h"
#include "platform/audio/MixLimiter.h"

namespace {
// Points at the bank's own reference, so the result is good only while the bank lives. Null means
// no track was chosen; the reference behind a non-null pointer can still be empty, which is why
// callers test both.
const ClipRef* TrackOf(const SoundBank& bank, SoundOverlaps::Track track) {
  switch (track) {
    case SoundOverlaps::Track::Menu: return &bank.menuMusic();
    case SoundOverlaps::Track::Battle: return &bank.battleMusic();
    case SoundOverlaps::Track::Boss: return &bank.bossMusic();
    case SoundOverlaps::Track::None: break;
  }
  return nullptr;
}

// Goes by magnitude, so a trough of -0.9 outranks a crest of 0.7. An empty buffer gives 0.
float Loudest(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}
}  // namespace

const std::vector<SoundOverlaps::Overlap>& SoundOverlaps::Worst() {
  using T = Track;
  // Built on the first call and kept, so the returned reference stays valid. The cue names are
  // looked up in the bank, and a name it lacks drops out of the mix without an error.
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
  std::vector<float> mix = Effects(bank, overlap);
  AddMusic(bank, overlap, musicOffset, mix);
  return mix;
}

std::vector<float> SoundOverlaps::Effects(const SoundBank& bank, const Overlap& overlap) {
  std::vector<std::pair<std::size_t, ClipRef>> placed;
  std::size_t length = 0;
  for (const Cue& cue : overlap.cues)
    if (ClipRef clip = bank.Find(cue.effect)) {
      // At 44100 samples a second, a cue at 0.02 s starts at sample 882. The start is unsigned, so
      // cue times must not be negative.
      const auto start = static_cast<std::size_t>(std::lround(cue.at * static_cast<float>(clip->sampleRate())));
      // The length follows the clip that ends last, not the one that starts last. It must be read
      // before the clip is moved away below.
      length = std::max(length, start + clip->samples().size());
      placed.emplace_back(start, std::move(clip));
    }
  std::vector<float> mix(length, 0.0f);
  for (const auto& [start, clip] : placed)
    for (std::size_t i = 0; i < clip->samples().size(); ++i) mix[start + i] += clip->samples()[i];
  return mix;
}

void SoundOverlaps::AddMusic(const SoundBank& bank, const Overlap& overlap, float musicOffset,
                             std::vector<float>& mix) {
  const ClipRef* track = TrackOf(bank, overlap.track);
  // Without music the mix stays as it was. The empty check also keeps the modulo below from
  // dividing by zero.
  if (!track || !*track || (*track)->samples().empty()) return;
  const std::vector<float>& music = (*track)->samples();
  // An offset past the end wraps: 5 s into a 4 s track starts at 1 s.
  std::size_t at = static_cast<std::size_t>(std::lround(musicOffset * (*track)->sampleRate())) % music.size();
  for (float& s : mix) {
    s += overlap.musicLevel * music[at];
    if (++at == music.size()) at = 0;
  }
}

SoundOverlaps::Peak SoundOverlaps::WorstPeak(const SoundBank& bank, const Overlap& overlap, float step) {
  const ClipRef* track = TrackOf(bank, overlap.track);
  const float trackLength = track && *track ? (*track)->length() : 0.0f;
  const std::vector<float> effects = Effects(bank, overlap);
  Peak worst{0.0f, 0.0f, 0.0f};
  // The test for zero lets one pass run when there is no music, which gives the peak of the
  // effects alone. The step must be above zero or the loop would not end.
  for (float offset = 0.0f; offset == 0.0f || offset < trackLength; offset += step) {
    std::vector<float> mix = effects;
    AddMusic(bank, overlap, offset, mix);
    const float raw = Loudest(mix);
    // The strict comparison keeps the earliest offset on a tie. The limited peak stays 0 until the
    // search is over.
    if (raw > worst.raw) worst = {raw, 0.0f, offset};
  }
  // The limiter where the sum is worst: elsewhere it has less to do.
  std::vector<float> mix = Mix(bank, overlap, worst.musicOffset);
  MixLimiter limiter(bank.effects().empty() ? AudioClip::kSampleRate : bank.effects().front().clip->sampleRate(), 1);
  limiter.Process(mix);
  worst.limited = Loudest(mix);
  return worst;
}
