/*
 * Plays the first tutorial through the shared fixture and checks the script's step, the panels,
 * the tower flags, the pause state, the coins and the logged events. Each test begins with
 * StartTutorial(0), then acts through drags, button calls or a forced end of the battle. Where a
 * reaction takes time, frames or seconds must run before the check. Production is judged by
 * comparing snapshots of the garrisons as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"
#include "platform/core/Log.h"
#include "tutorials/Tut1Controller.h"
#include "tutorials/TutorialFixture.h"

namespace {

class Tut1ControllerTest : public TutorialFixture {
 protected:
  Tut1Controller& script() const { return Script<Tut1Controller>(); }
  bool FinishedAndSaved() {
    // A frame runs first so that a finish just triggered can take effect. The live value and the
    // saved profile are both checked, since one could be set without the other.
    Frames(1);
    return resources->Tut1Finished() && Saved(&Profile::Tut1Finished);
  }
};

TEST_F(Tut1ControllerTest, WhileTheFirstSendIsAwaitedTheInputRunsButNoTowerProduces) {
  StartTutorial(0);
  EXPECT_EQ(script().currentStep, Tut1Steps::PromptDeployAll);
  EXPECT_FALSE(gm().paused);
  EXPECT_TRUE(Shown(script().Step2));
  EXPECT_FALSE(Shown(script().NextButton));
  EXPECT_TRUE(TowerAt(0).isInteractable && TowerAt(0).isDragable);
  EXPECT_FALSE(TowerAt(0).isSelectable);
  EXPECT_TRUE(TowerAt(1).isInteractable);
  // The tower has a rate above zero, so unchanged garrisons below mean that production is held
  // back, not that there is nothing to produce.
  EXPECT_FLOAT_EQ(TowerAt(2).genRate, 2.0f);
  const std::string before = Garrisons();
  Seconds(4.0f);
  EXPECT_EQ(Garrisons(), before) << "a tower produced before the player's send";
  // A pause and a resume that raise the battle's events (as the settings' do) leave them idle too.
  gm().Pause(true);
  EXPECT_TRUE(gm().paused);
  gm().Unpause(true);
  EXPECT_FALSE(gm().paused);
  Seconds(4.0f);
  EXPECT_EQ(Garrisons(), before) << "the resume set the towers producing";

  Drag(TowerAt(0), TowerAt(1));
  EXPECT_EQ(script().currentStep, Tut1Steps::DeployedAll);
  EXPECT_FALSE(Shown(script().Step2));
  // Expecting the "or" to be false requires both flags to be off.
  EXPECT_FALSE(TowerAt(0).isDragable || TowerAt(0).isInteractable);
}

TEST_F(Tut1ControllerTest, TheCaptureLeadsToTheStopMessageAndNextToTheLastStep) {
  StartTutorial(0);
  Drag(TowerAt(0), TowerAt(1));
  // The soldiers need time to arrive, so the test runs until the panel shows, within a limit of 20
  // seconds. ASSERT ends the test here, as the checks that follow need the capture.
  ASSERT_TRUE(RunUntil([this] { return Shown(script().Step3); }, 20.0f));
  EXPECT_EQ(script().currentStep, Tut1Steps::TowerConverted);
  EXPECT_TRUE(gm().paused);
  EXPECT_TRUE(Shown(script().NextButton));
  ASSERT_TRUE(script().NeutralTower);
  EXPECT_EQ(script().NeutralTower->gameObject().name, "Human tower(Clone)") << "the captured tower's replacement";
  EXPECT_TRUE(script().NeutralTower->isDragable && script().NeutralTower->isSelectable);
  EXPECT_FALSE(script().NeutralTower->isUpgradeable);

  script().NextClick();
  Frames(2);
  EXPECT_EQ(script().currentStep, Tut1Steps::StopDeploying);
  EXPECT_FALSE(gm().paused);
  // The message is checked only after a further 0.6 seconds, although the step has already
  // changed.
  Seconds(0.6f);
  EXPECT_TRUE(Shown(script().Step4));
  EXPECT_TRUE(script()._EnemyTower->isInteractable);
  // The event names the step the click left, TowerConverted, not the one it led to.
  EXPECT_TRUE(Event("lv_tut_0_next_stepTowerConverted_click"));
}

TEST_F(Tut1ControllerTest, NextChangesOnlyTheStepsThatWaitForItButAlwaysLogs) {
  StartTutorial(0);
  // Two of the seven rows change the step: ExplainColors goes to PromptDeployAll and
  // TowerConverted to StopDeploying. The others must stay as they are.
  struct Case {
    Tut1Steps from, to;
  } cases[] = {
      {Tut1Steps::Start, Tut1Steps::Start},
      {Tut1Steps::ExplainColors, Tut1Steps::PromptDeployAll},
      {Tut1Steps::PromptDeployAll, Tut1Steps::PromptDeployAll},
      {Tut1Steps::DeployedAll, Tut1Steps::DeployedAll},
      {Tut1Steps::TowerConverted, Tut1Steps::StopDeploying},
      {Tut1Steps::StopDeploying, Tut1Steps::StopDeploying},
      {Tut1Steps::End, Tut1Steps::End},
  };
  for (const Case& c : cases) {
    // The list is compared as a whole below, so events from the start or the previous row would
    // make it fail.
    analytics.ClearLoggedEvents();
    // Setting the step directly saves playing up to it. No frame runs between the click and the
    // checks, so a change of step is the click's own work.
    script().currentStep = c.from;
    script().NextClick();
    EXPECT_EQ(script().currentStep, c.to) << Tut1StepName(c.from);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{std::string("lv_tut_0_next_step") + Tut1StepName(c.from) + "_click"});
  }
}

TEST_F(Tut1ControllerTest, ALostBattleStillFinishesTheTutorialWithoutTheNormalEnd) {
  StartTutorial(0);
  // The battle is lost at the first prompt, before any send, so the script is cut off in the
  // middle of a wait.
  gm().GameOver(false);
  Frames(2);
  EXPECT_EQ(script().currentStep, Tut1Steps::End);
  EXPECT_TRUE(FinishedAndSaved());
  EXPECT_FALSE(Shown(script().MessageCanvas)) << "a panel over the end window";
  EXPECT_FALSE(Event("lv_tut_0_end_normal_imp"));
  EXPECT_TRUE(Event("lv_tut_lose_imp"));
}

TEST_F(Tut1ControllerTest, SkipPaysOneHundredFiftyCoinsOnceAndEndsTheScript) {
  StartTutorial(0);
  const int coins = resources->Coins();
  script().SkipClick();
  // The second click must add nothing: a player with 200 coins ends at 350, not 500.
  script().SkipClick();
  EXPECT_EQ(resources->Coins(), coins + 150);
  EXPECT_TRUE(FinishedAndSaved());
  EXPECT_FALSE(Shown(script().MessageCanvas));
  EXPECT_TRUE(Event("lv_tut_0_end_skip_click"));
  EXPECT_TRUE(Event("lv_tut_0_skip_stepPromptDeployAll_click"));
  // The script is over: a capture no longer leads to its pause for the next button.
  Drag(TowerAt(0), TowerAt(1));
  Seconds(12.0f);
  // The step still follows the capture after the skip. That also proves the capture took place
  // within the 12 seconds, so the missing panel and pause mean something.
  EXPECT_EQ(script().currentStep, Tut1Steps::TowerConverted);
  EXPECT_FALSE(Shown(script().Step3));
  EXPECT_FALSE(gm().paused);
}

TEST_F(Tut1ControllerTest, SkipAfterTheEndPaysNothingMore) {
  StartTutorial(0);
  gm().GameOver(true);
  Seconds(1.5f);
  // The coins are read after the ended battle has run for 1.5 seconds, so whatever it paid by then
  // is in the starting figure and only the skip could raise it.
  const int coins = resources->Coins();
  script().SkipClick();
  EXPECT_EQ(resources->Coins(), coins);
  EXPECT_FALSE(Event("lv_tut_0_end_skip_click"));
}

TEST_F(Tut1ControllerTest, AResetRestartsTheTutorialWithOneScript) {
  StartTutorial(0);
  // The send moves the step on to DeployedAll, so the later wait for PromptDeployAll can be met
  // only by a restarted script.
  Drag(TowerAt(0), TowerAt(1));
  gm().ResetLevel();
  ASSERT_TRUE(RunUntil([this] { return gm().LevelReady; }, 5.0f));
  // Clearing the log here, once the level is ready again, keeps the first run's "unpause" lines
  // out of the count.
  Log::ClearLines();
  ASSERT_TRUE(RunUntil([this] { return script().currentStep == Tut1Steps::PromptDeployAll; }, 30.0f));
  // The extra frames give a second script, if there were one, time to log its own line.
  Frames(3);
  EXPECT_EQ(gm().levelNo, -3) << "the first tutorial again";
  int unpauses = 0;
  // The comparison adds 1 for a line that is exactly "unpause" and 0 otherwise.
  for (const auto& line : Log::Lines()) unpauses += line.text == "unpause";
  EXPECT_EQ(unpauses, 1) << "two scripts each let the battle go";
  EXPECT_TRUE(Shown(script().Step2));
}

}  // namespace
