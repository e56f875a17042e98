/*
 * Checks the loading screen's glow flag and the fader by stepping a started game frame by frame.
 * The end of the glow animation raises the flag, which falls again after a second, or at once when
 * the screen is hidden. Lengths in seconds become frame counts through kStep, so checks can sit
 * just before and just after a change.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "content/LoadingScreenArt.h"
#include "flow/DimmBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace {

class LoadingScreenTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    StartUp();
  }
  LoadingScreen& screen() const { return *LoadingScreen::Instance; }
};

TEST_F(LoadingScreenTest, TheGlowFinishedFlagLastsOneSecond) {
  EXPECT_TRUE(screen().active);
  EXPECT_FALSE(screen().swordGlowFinished);
  screen().SwordGlowFinished();
  EXPECT_TRUE(screen().swordGlowFinished);
  Frames(29);  // 0.967 s
  EXPECT_TRUE(screen().swordGlowFinished);
  Frames(1);   // 1 s
  EXPECT_FALSE(screen().swordGlowFinished);
}

TEST_F(LoadingScreenTest, PlayingTheGlowRaisesTheFlagAtItsEnd) {
  screen().SwordGlow();
  EXPECT_TRUE(screen().animGlow->IsTriggerSet("Play"));
  EXPECT_TRUE(screen().animGlare->IsTriggerSet("Play"));
  // The cast drops a part frame, so the checks leave slack on both sides: one frame short of this
  // count the glow still plays, one frame past it the flag is up.
  const int glowFrames = static_cast<int>(LoadingScreenArt::kGlowLength / kStep);
  Frames(glowFrames - 1);
  EXPECT_TRUE(screen().animGlow->IsInState("Glow"));
  EXPECT_FALSE(screen().swordGlowFinished);
  Frames(2);
  EXPECT_TRUE(screen().swordGlowFinished);
  EXPECT_TRUE(screen().animGlare->IsInState("Idle")) << "the glint is shorter than the glow";
}

TEST_F(LoadingScreenTest, HidingTheScreenClearsTheFlagWithItsRoutine) {
  screen().SwordGlowFinished();
  flow().TurnOffLoadingScreen();
  // No Frames call separates the hide from these checks, so the flag has to fall with the hide
  // itself, not with its one-second timer.
  EXPECT_FALSE(screen().active);
  EXPECT_FALSE(screen().swordGlowFinished) << "a flag left up would let the next transition skip its wait";
  flow().TurnOnLoadingScreen();
  EXPECT_TRUE(screen().active);
  EXPECT_TRUE(GameManager::loadingScreenActive);
}

TEST_F(LoadingScreenTest, TheFaderReportsTheEndOfEachFade) {
  std::vector<std::string> heard;
  // The events are static and the handlers refer to the local heard, so both must be unsubscribed
  // before the test returns. The checks here are EXPECT, which lets a failing run still get there.
  const auto out = DimmBehaviour::fadedOut.Subscribe([&] { heard.push_back("out"); });
  const auto in = DimmBehaviour::fadedIn.Subscribe([&] { heard.push_back("in"); });
  const int fadeFrames = static_cast<int>(LoadingScreenArt::kFadeLength / kStep) + 1;
  flow().FadeOut();
  Frames(fadeFrames - 2);
  EXPECT_FALSE(GameManager::fadedOut);
  Frames(2);
  EXPECT_TRUE(GameManager::fadedOut);
  EXPECT_EQ(heard, std::vector<std::string>{"out"});
  Frames(30);
  EXPECT_TRUE(GameManager::fadedOut) << "the screen stays dark until the fade-in";
  flow().FadeIn();
  Frames(fadeFrames);
  EXPECT_FALSE(GameManager::fadedOut);
  EXPECT_EQ(heard, (std::vector<std::string>{"out", "in"}));
  DimmBehaviour::fadedOut.Unsubscribe(out);
  DimmBehaviour::fadedIn.Unsubscribe(in);
}

}  // namespace
