/*
 * Plays named animations by stepping a world or calling Advance, and checks which events and
 * completions are reported, and when. The fixture's two listeners write into one list, so the
 * order between an event and a completion is checked too. Times are chosen against a step of 1/30
 * s, so frame counts tell just before from just reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    skeleton = &world.CreateObject("unit").AddComponent<SkeletonAnimation>();
    // 0.5 s is 15 frames. The event at 0.25 s falls between frames 7 and 8, so it must fire when a
    // step passes it, not only on an exact hit.
    skeleton->AddAnimation("trcanje3", 0.5f).AddEvent(0.25f, "step");
    skeleton->AddAnimation("udarac_1", 0.6f).AddEvent(0.4f, "udarac");
    skeleton->AddAnimation("smrt", 1.0f).AddEvent(1.0f, "umro");
    skeleton->AddAnimation("idle", 2.0f);
    skeleton->SubscribeEvents([this](const std::string& e) { heard.push_back(e); });
    // The prefix keeps a completion apart from an event of the same name.
    skeleton->SubscribeComplete([this](const std::string& a) { heard.push_back("complete " + a); });
  }
  void TearDown() override { Log::SetEcho(true); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }

  World world;
  SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> heard;
};

TEST_F(SkeletonAnimationTest, LoopingAnimationRepeatsItsEventsAndCompletions) {
  skeleton->loop = true;
  skeleton->SetAnimationName("trcanje3");
  Run(30);  // 1 s: two passes
  EXPECT_EQ(heard, (std::vector<std::string>{"step", "complete trcanje3", "step", "complete trcanje3"}));
  EXPECT_FALSE(skeleton->isComplete());
  heard.clear();
  skeleton->SetAnimationName("trcanje3");  // already playing: no restart
  // The 30 frames ended on the edge of a pass, so five more are 5 of its 15.
  Run(5);
  EXPECT_NEAR(skeleton->normalizedTime(), 5.0f / 15.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, OnceAnimationFiresItsEventsOnceAndHoldsItsEnd) {
  skeleton->loop = false;
  skeleton->SetAnimationName("udarac_1");
  // 11/30 s is about 0.367 s, just short of the event at 0.4 s.
  Run(11);
  EXPECT_TRUE(heard.empty());
  Run(1);  // 12/30 s = 0.4 s
  EXPECT_EQ(heard, (std::vector<std::string>{"udarac"}));
  // Two more seconds, far past the end at 0.6 s: one completion, no second event, and the time
  // stays at 1.
  Run(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"udarac", "complete udarac_1"}));
  EXPECT_TRUE(skeleton->isComplete());
  EXPECT_FLOAT_EQ(skeleton->normalizedTime(), 1.0f);
  EXPECT_EQ(skeleton->AnimationName(), "udarac_1");

  // The death animation's last event comes with its end, even from one long step.
  heard.clear();
  skeleton->SetAnimationName("smrt");
  skeleton->Advance(5.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"umro", "complete smrt"}));
}

TEST_F(SkeletonAnimationTest, TimeScaleAndSwitchingFromAListener) {
  skeleton->timeScale = 0.5f;
  skeleton->loop = false;
  skeleton->SetAnimationName("udarac_1");
  // 23/30 s at half speed is about 0.383 s, still before 0.4 s.
  Run(23);
  EXPECT_TRUE(heard.empty());
  Run(1);  // 24/30 s at half speed = 0.4 s
  EXPECT_EQ(heard, (std::vector<std::string>{"udarac"}));

  // A listener that starts another animation ends the old one's callbacks.
  skeleton->timeScale = 1.0f;
  // The event and the end of "smrt" both lie at 1 s, and the advance passes both. Since the switch
  // happens during the event, "complete smrt" is never reported.
  skeleton->SubscribeEvents([this](const std::string& e) {
    if (e == "umro") skeleton->PlayAnimation("idle", true);
  });
  heard.clear();
  skeleton->SetAnimationName("smrt");
  skeleton->Advance(2.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"umro"}));
  EXPECT_EQ(skeleton->AnimationName(), "idle");
  EXPECT_TRUE(skeleton->loop);
}

TEST_F(SkeletonAnimationTest, UnsubscribedAndUnknownNames) {
  const auto token = skeleton->SubscribeEvents([this](const std::string&) { heard.push_back("extra"); });
  // The token removes just this listener. The fixture's own stays, so the event is heard once,
  // without "extra".
  skeleton->Unsubscribe(token);
  skeleton->SetAnimationName("udarac_1");
  // Past the event at 0.4 s but short of the end at 0.6 s, so no completion is heard yet.
  skeleton->Advance(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"udarac"}));

  // An unknown name stops what was playing. Had "udarac_1" gone on, the next advance would have
  // passed its end and added a completion.
  skeleton->SetAnimationName("giant_smash");
  EXPECT_TRUE(Log::Contains("SkeletonAnimation on 'unit' has no animation \"giant_smash\""));
  EXPECT_EQ(skeleton->AnimationName(), "");
  skeleton->Advance(1.0f);  // nothing playing: nothing happens
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
