#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {

// A clip made from a recipe is made once, by whichever thread asks first, and every thread sees the
// same samples; its name and rate are there before anything is made.
TEST(AudioClip, ARecipeRunsOnceWhoeverAsksFirst) {
  std::atomic<int> runs{0};
  const AudioClip clip("tone", [&runs] {
    ++runs;
    return std::vector<float>(AudioClip::kSampleRate, 0.25f);
  });
  EXPECT_EQ(clip.name(), "tone");
  EXPECT_EQ(clip.sampleRate(), AudioClip::kSampleRate);
  EXPECT_FALSE(clip.ready());
  EXPECT_EQ(runs, 0);

  std::vector<std::thread> askers;
  std::vector<const std::vector<float>*> seen(4);
  for (std::size_t i = 0; i < seen.size(); ++i) askers.emplace_back([&, i] { seen[i] = &clip.samples(); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(clip.ready());
  for (const auto* s : seen) EXPECT_EQ(s, &clip.samples());
  EXPECT_FLOAT_EQ(clip.length(), 1.0f);

  const AudioClip given("given", std::vector<float>(10, 0.1f), 22050);
  EXPECT_TRUE(given.ready());
  EXPECT_EQ(given.sampleRate(), 22050);
}

}  // namespace
