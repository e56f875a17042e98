/*
 * Steps a two-tower level through its countdown and checks the sounds, the shown number and the
 * paused flag. Both tests stop on the first counting frame instead of using RunUntilUnpaused,
 * which would run past the stretch they watch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "content/CountdownView.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "platform/ui/Text.h"

namespace {

using Side = LevelFile::Side;

// A level loaded up to its countdown, which the test then watches frame by frame.
struct CountdownTest : BattleFixture {
  void LoadUpToTheCountdown() {
    BattleTemplates::RegisterLevel(*world, kTestLevel,
                                   Level({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), TowerEntry(Side::Enemy, 0.0f, 5.0f, 10)}),
                                   content->tunables);
    // The slot has to name the registered level before LoadLevel(0) reads it.
    gm().levelsPhone.at(0) = kTestLevel;
    gm().LoadLevel(0);
    ASSERT_TRUE(RunUntil([] { return Countdown::countingDown; }, 20.0f));
  }
  // "countdown" itself, not its "countdown clang" and "countdown fight" companions.
  int Counts() const {
    const auto clips = audioDevice.OneShotClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "countdown"));
  }
  std::string Shown() const { return gm().CountdownObj->GetComponent<CountdownView>()->label->text; }
};

TEST_F(CountdownTest, CountsThreeTimesThenFightsThenUnpausesTheBattle) {
  LoadUpToTheCountdown();
  EXPECT_TRUE(gm().paused);
  ASSERT_TRUE(RunUntil([this] { return !gm().paused; }, CountdownView::kLength + 1.0f));
  EXPECT_EQ(Counts(), 3);
  EXPECT_EQ(Played("countdown clang"), 1);
  EXPECT_EQ(Played("countdown fight"), 1);
  EXPECT_FALSE(Countdown::countingDown);
  EXPECT_FALSE(gm().CountdownObj->activeSelf());
}

TEST_F(CountdownTest, PausingTheCountdownFreezesItAndTheBattleStaysPausedUntilItResumes) {
  LoadUpToTheCountdown();
  Seconds(1.2f);
  Countdown::PauseCountdown();
  Frames(1);
  const int counted = Counts();
  const std::string shown = Shown();
  // Thirty seconds is far longer than the rest of the countdown, so a count that still ran would
  // change the sounds or the label.
  Seconds(30.0f);
  EXPECT_EQ(Counts(), counted);
  EXPECT_EQ(Shown(), shown) << "the numbers stand still too";
  EXPECT_TRUE(Countdown::countingDown);
  EXPECT_FALSE(Countdown::countdownFinished);
  EXPECT_TRUE(gm().paused);

  Countdown::UnpauseCountdown();
  ASSERT_TRUE(RunUntil([this] { return !gm().paused; }, CountdownView::kLength));
  // Clips add up over the whole test, so three in total means the countdown went on from where it
  // stood; a restart would add its counts to those already heard.
  EXPECT_EQ(Counts(), 3);
  EXPECT_EQ(Played("countdown fight"), 1);
}

}  // namespace
