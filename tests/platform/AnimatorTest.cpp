/*
 * Checks the animator as a state machine whose clips fire named events. Triggers, bools or the end
 * of a clip move it between states, and time comes from world frames or from direct Advance calls.
 * Listeners note what fired, so the tests can compare order, number and frame of the events. Time
 * scale and frame count are global, and one frame is a thirtieth of a second throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

// The countdown's set-up: idle until "Start", then a 3.5 s clip calling Count three times, Fight and
// CountdownFinished.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    GameObject& object = world.CreateObject("Countdown");
    anim = &object.AddComponent<Animator>();
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Counting", 3.5f)
        .AddEvent(0.0f, "Count")
        .AddEvent(1.0f, "Count")
        .AddEvent(2.0f, "Count")
        .AddEvent(3.0f, "Fight")
        .AddEvent(3.5f, "CountdownFinished");
    anim->AddState("Done", 0.5f);
    anim->AddTransition({.from = "Idle", .to = "Counting", .trigger = "Start"});
    anim->AddTransition({.from = "Counting", .to = "Done", .atEnd = true});
    // Notes each call with its frame number, such as Count@6, so one list shows order, number and
    // timing. The name is captured by value and stays valid after the loop.
    for (const char* name : {"Count", "Fight", "CountdownFinished"})
      anim->AddEventListener(name, [this, name] { calls.push_back(std::string(name) + "@" + std::to_string(Time::frameCount)); });
  }
  void TearDown() override { Log::SetEcho(true); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }

  World world;
  Animator* anim = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, EventsFireOnceEachOnTheFrameTheirTimeIsPassed) {
  Run(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetTrigger("Start");
  Run(1);  // frame 6 enters the clip and plays its first 1/30 s
  EXPECT_FALSE(anim->IsTriggerSet("Start")) << "used up by the transition";
  Run(120);
  // Frame 6 is the first of the clip, so after frame f the clip stands at (f - 5) / 30 s: frame 35
  // is 1 s, 65 is 2 s, 95 is 3 s and 110 is 3.5 s. The event at 0 fires on the entering frame, and
  // the one at the very end fires before the state changes to Done.
  EXPECT_EQ(calls, (std::vector<std::string>{"Count@6", "Count@35", "Count@65", "Fight@95", "CountdownFinished@110"}));
  EXPECT_EQ(anim->currentStateName(), "Done");
}

TEST_F(AnimatorTest, SpeedScalesTheClipAndZeroHoldsIt) {
  anim->speed = 2.0f;
  anim->SetTrigger("Start");
  Run(1);
  Run(60);  // 2 s of frames at double speed: 4 s of clip
  EXPECT_EQ(calls.size(), 5u);
  // Fight lies at 3 s of the clip, which double speed reaches after 1.5 s or 45 frames.
  EXPECT_EQ(calls[3], "Fight@45");

  calls.clear();
  anim->Play("Counting");
  anim->speed = 0.0f;
  Run(100);
  // 61 frames have run before, so the first frame after Play is 62. The clip stays at 0, where the
  // first Count lies, and does not fire it again on the 99 frames that follow.
  EXPECT_EQ(calls, (std::vector<std::string>{"Count@62"})) << "only the event at the very start";
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, OneLargeStepFiresEveryPassedEventOnceAndCarriesIntoTheNextState) {
  anim->SetTrigger("Start");
  // Passes all of the 3.5 s clip in one call, and the time left over goes on into Done. A second
  // call finds no events there to repeat.
  anim->Advance(10.0f);
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(anim->currentStateName(), "Done");
  anim->Advance(10.0f);
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(AnimatorTest, ListenerThatJumpsElsewhereCancelsTheOldClipsLaterEvents) {
  // Joins the listener that records the calls, and both run. Three Counts and one Fight make the 4
  // calls; the jump to Idle drops CountdownFinished, although the same step would have passed its
  // time.
  anim->AddEventListener("Fight", [this] { anim->Play("Idle"); });
  anim->SetTrigger("Start");
  anim->Advance(10.0f);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls.back().substr(0, 5), "Fight");
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST(AnimatorBoolsTest, BoolsDriveOpenAndCloseAndTriggersFromAnyState) {
  Log::SetEcho(false);
  World world;
  Animator& anim = world.CreateObject("UpgradeWheel").AddComponent<Animator>();
  anim.AddState("Closed", 0.2f);
  anim.AddState("Open", 0.2f);
  anim.AddState("Glow", 0.5f);
  anim.AddTransition({.from = "Closed", .to = "Open", .boolName = "Open", .boolValue = true});
  anim.AddTransition({.from = "Open", .to = "Closed", .boolName = "Open", .boolValue = false});
  // Without a from state the transition applies in whichever state the animator is.
  anim.AddTransition({.to = "Glow", .trigger = "Glow"});
  anim.AddTransition({.from = "Glow", .to = "Closed", .atEnd = true});

  struct Step {
    const char* action;
    const char* state;
  };
  // The rows build on each other: a row starts in the state the last one left. An empty action
  // lets one frame pass and shows that the state holds while its bool stays the same.
  const Step steps[] = {{"", "Closed"}, {"open", "Open"}, {"", "Open"}, {"close", "Closed"},
                        {"glow", "Glow"}, {"", "Glow"},   {"wait", "Closed"}};
  for (const auto& s : steps) {
    const std::string action = s.action;
    if (action == "open") anim.SetBool("Open", true);
    if (action == "close") anim.SetBool("Open", false);
    if (action == "glow") anim.SetTrigger("Glow");
    // 0.6 s outlasts the 0.5 s Glow clip, so its atEnd transition is taken. The other rows advance
    // a single frame.
    anim.Advance(action == "wait" ? 0.6f : kStep);
    EXPECT_EQ(anim.currentStateName(), s.state) << "after '" << s.action << "'";
  }
  EXPECT_FALSE(anim.GetBool("Unknown"));
  EXPECT_EQ(anim.GetFloat("Unknown"), 0.0f);
  anim.SetFloat("Blend", 0.25f);
  EXPECT_EQ(anim.GetFloat("Blend"), 0.25f);
  // An unknown state is logged and leaves the current state alone, whereas unknown bools and
  // floats read as false and 0.
  anim.Play("Nowhere");
  EXPECT_TRUE(Log::Contains("Animator on 'UpgradeWheel' has no state \"Nowhere\""));
  EXPECT_EQ(anim.currentStateName(), "Closed");
  Log::SetEcho(true);
}

TEST(AnimatorFaderTest, FadeOutAndFadeInEndInTheirCallbacks) {
  World world;
  Animator& dimm = world.CreateObject("Dimm").AddComponent<Animator>();
  dimm.AddState("Clear", 1.0f, true);
  dimm.AddState("FadingOut", 0.5f).AddEvent(0.5f, "FadeOutFinish");
  dimm.AddState("Dark", 1.0f, true);
  dimm.AddState("FadingIn", 0.5f).AddEvent(0.5f, "FadeInFinish");
  dimm.AddTransition({.to = "FadingOut", .trigger = "FadeOut"});
  dimm.AddTransition({.from = "FadingOut", .to = "Dark", .atEnd = true});
  dimm.AddTransition({.to = "FadingIn", .trigger = "FadeIn"});
  dimm.AddTransition({.from = "FadingIn", .to = "Clear", .atEnd = true});
  bool fadedOut = false;
  int fadedInCount = 0;
  dimm.AddEventListener("FadeOutFinish", [&] { fadedOut = true; });
  dimm.AddEventListener("FadeInFinish", [&] { fadedOut = false, ++fadedInCount; });

  dimm.SetTrigger("FadeOut");
  // 14 frames are 0.47 s, just short of the event at 0.5 s. The two after them make 0.53 s and
  // pass it.
  for (int i = 0; i < 14; ++i) world.Step(kStep);
  EXPECT_FALSE(fadedOut);
  for (int i = 0; i < 2; ++i) world.Step(kStep);
  EXPECT_TRUE(fadedOut);
  EXPECT_EQ(dimm.currentStateName(), "Dark");
  dimm.SetTrigger("FadeIn");
  // One second, twice the length of the fade, so an event firing more than once would show in the
  // count.
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  EXPECT_FALSE(fadedOut);
  EXPECT_EQ(fadedInCount, 1);
  EXPECT_EQ(dimm.currentStateName(), "Clear");

  // Game time stands still at time scale 0 unless the animator runs on real time.
  Time::timeScale = 0.0f;
  dimm.SetTrigger("FadeOut");
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  EXPECT_FALSE(fadedOut);
  // From here the animator counts the step itself and ignores the time scale, so the fade asked
  // for while time stood still runs to its end.
  dimm.unscaledTime = true;
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  EXPECT_TRUE(fadedOut);
}

}  // namespace
