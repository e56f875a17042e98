#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/SoundBank.h"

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

float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundBank, HoldsEveryEffectOnceAudibleShortAndWithinRange) {
  const SoundBank& bank = SoundBank::Get();
  const auto names = GameEffectNames();
  ASSERT_EQ(bank.effects().size(), names.size());
  std::set<std::vector<float>> distinct;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const ClipRef clip = bank.Find(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(Peak(*clip), 0.3f);
    EXPECT_LE(Peak(*clip), 1.0f);
    EXPECT_LT(clip->length(), 2.5f) << "an effect must not outlast the moment it marks";
    distinct.insert(clip->samples());
  }
  EXPECT_EQ(distinct.size(), names.size()) << "two names share the same sound";
  EXPECT_FALSE(bank.Find("no such sound"));
}

TEST(SoundBank, MusicLoopsJoinWithoutAJump) {
  const SoundBank& bank = SoundBank::Get();
  for (const ClipRef& track : {bank.menuMusic(), bank.battleMusic()}) {
    SCOPED_TRACE(track->name());
    EXPECT_GT(track->length(), 10.0f);
    EXPECT_LE(Peak(*track), 1.0f);
    // Across the seam the wave moves no more than it does between neighbours anywhere else.
    const auto& s = track->samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
  EXPECT_NE(bank.menuMusic()->samples(), bank.battleMusic()->samples());
}

TEST(SoundBank, IsTheSameOnEveryBuild) {
  const SoundBank fresh(SoundBank::Get().levels());
  EXPECT_EQ(fresh.Find("hit 2")->samples(), SoundBank::Get().Find("hit 2")->samples());
  EXPECT_EQ(fresh.battleMusic()->samples(), SoundBank::Get().battleMusic()->samples());
}

}  // namespace
