/*
 * Plays the second tutorial, in which the player sends half a garrison, and checks steps, panels,
 * tower flags and the pause state. The two helpers build on each other: UntilCaptured first calls
 * UntilPrompt, which starts the tutorial, so a test calls one of them or StartTutorial(1) itself,
 * not both. Some waits run until a condition holds, others for a fixed number of frames or
 * seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "tutorials/Tut2Controller.h"
#include "tutorials/TutorialFixture.h"

namespace {

class Tut2ControllerTest : public TutorialFixture {
 protected:
  Tut2Controller& script() const { return Script<Tut2Controller>(); }
  // The helpers return void because the ASSERT macros can only be used in functions that return
  // nothing.
  void UntilPrompt() {
    StartTutorial(1);
    ASSERT_TRUE(RunUntil([this] { return script().currentStep == Tut2Steps::PromptDeployHalf; }, 3.0f));
  }
  void UntilCaptured() {
    UntilPrompt();
    // The last argument makes this a drag with the right button, which sends half.
    Drag(TowerAt(0), TowerAt(1), true);
    ASSERT_TRUE(RunUntil([this] { return Shown(script().Step3); }, 20.0f));
  }
};

TEST_F(Tut2ControllerTest, ThePlayerCanSendHalfWhileTheTowersWait) {
  StartTutorial(1);
  // Here the battle is still paused right after the start, unlike in the first tutorial.
  EXPECT_TRUE(gm().paused);
  EXPECT_FALSE(Shown(script().Messages)) << "the message waits a moment after the countdown";
  ASSERT_TRUE(RunUntil([this] { return script().currentStep == Tut2Steps::PromptDeployHalf; }, 2.0f));
  EXPECT_TRUE(Shown(script().Step2));
  EXPECT_FALSE(gm().paused) << "pointer input is ignored while the battle is paused";
  // The battle is no longer paused at this point, so equal snapshots show that production itself
  // is held back.
  const std::string before = Garrisons();
  Seconds(3.0f);
  EXPECT_EQ(Garrisons(), before) << "a tower produced while the message waits";
  EXPECT_FALSE(TowerAt(0).isDragable);

  // Half with the right button, though the tower may not be dragged: its selection allows it.
  Drag(TowerAt(0), TowerAt(1), true);
  EXPECT_EQ(script().currentStep, Tut2Steps::DeployedHalf);
  EXPECT_TRUE(TowerAt(0).deployingUnits);
  EXPECT_FALSE(Shown(script().Step2));
  EXPECT_FALSE(TowerAt(0).isSelectable || TowerAt(1).isInteractable);
}

TEST_F(Tut2ControllerTest, TheCapturedTowersReplacementWaitsForTheLastStep) {
  UntilCaptured();
  EXPECT_EQ(script().currentStep, Tut2Steps::TowerCaptured);
  EXPECT_TRUE(gm().paused);
  EXPECT_TRUE(Shown(script().Buttons));
  // The reference is taken once and used again after the click, so both sets of checks concern the
  // same replacement tower.
  const Tower& taken = *script().NeutralTower;
  EXPECT_EQ(taken.gameObject().name, "Human tower(Clone)");
  // All five flags must be off, so the player can do nothing with the tower until Next is clicked.
  for (const bool flag : {taken.isInteractable, taken.isSelectable, taken.isDragable, taken.isHoldable, taken.isUpgradeable})
    EXPECT_FALSE(flag);

  script().NextClicked();
  Frames(2);
  EXPECT_EQ(script().currentStep, Tut2Steps::PromptFinish);
  EXPECT_FALSE(gm().paused);
  EXPECT_TRUE(Shown(script().Step4));
  EXPECT_FALSE(Shown(script().Buttons));
  // Three of the five flags are expected on in the last step; the other two are not checked here.
  EXPECT_TRUE(taken.isInteractable && taken.isSelectable && taken.isDragable);
  EXPECT_TRUE(script()._EnemyTower->isInteractable);
}

TEST_F(Tut2ControllerTest, ABattleEndingAtAnyStepFinishesTheTutorial) {
  // The rows stop the script at three different waits, and ending the battle must finish the
  // tutorial from each of them.
  struct Case {
    const char* name;
    Tut2Steps stopAt;
  } cases[] = {{"before the message", Tut2Steps::Start},
               {"while half is awaited", Tut2Steps::PromptDeployHalf},
               {"at the next button", Tut2Steps::TowerCaptured}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand between rows, and the save is deleted so that one row's
    // finished flag cannot satisfy the next. The first row uses the SetUp the framework has
    // already run, and the last leaves TearDown to it, so the calls stay paired.
    if (!first) {
      TearDown();
      LocalSave::Delete();
      SetUp();
    }
    first = false;
    // There is no wait after the start in this row, so the battle ends before the message has
    // appeared.
    if (c.stopAt == Tut2Steps::Start) StartTutorial(1);
    if (c.stopAt == Tut2Steps::PromptDeployHalf) UntilPrompt();
    if (c.stopAt == Tut2Steps::TowerCaptured) UntilCaptured();
    gm().GameOver(false);
    Frames(2);
    EXPECT_TRUE(resources->Tut2Finished());
    EXPECT_TRUE(Saved(&Profile::Tut2Finished));
    EXPECT_FALSE(Shown(script().Messages));
  }
}

TEST_F(Tut2ControllerTest, SkipEndsTheScriptAndHandsTheBattleOver) {
  UntilCaptured();
  // The script is waiting at its next button with the battle paused, so the skip also has to let
  // the battle go on.
  script().SkipClicked();
  Frames(2);
  EXPECT_TRUE(resources->Tut2Finished());
  EXPECT_TRUE(Saved(&Profile::Tut2Finished));
  EXPECT_FALSE(Shown(script().Messages));
  EXPECT_FALSE(gm().paused);
  EXPECT_TRUE(script().FriendlyTower->isDragable && script().NeutralTower->isSelectable);
  // Five seconds give any remaining step of the script time to act, which a check straight after
  // the skip would not reveal.
  Seconds(5.0f);
  EXPECT_FALSE(gm().paused) << "a later step paused the battle behind the hidden messages";
  EXPECT_TRUE(static_cast<bool>(TowerAt(0).GenUnitsCRTN)) << "the towers produce again";
}

}  // namespace
