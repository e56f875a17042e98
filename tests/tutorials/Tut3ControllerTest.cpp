/*
 * These tests play the third tutorial, loaded as number 2, from its first message to the end of
 * its script. Each one loads the level, moves the script on through its own click handlers or a
 * real press on a tower, lets frames or seconds pass, and then reads the current step, the visible
 * messages and the towers' state. Time has to run between an action and its check, because the
 * script reacts in later frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/EnemyTower.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "persistence/GameResources.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "tutorials/Tut3Controller.h"
#include "tutorials/TutorialFixture.h"

namespace {

class Tut3ControllerTest : public TutorialFixture {
 protected:
  // Looked up afresh on each call, so it finds the new level's script after a test restarts the
  // fixture.
  Tut3Controller& script() const { return Script<Tut3Controller>(); }
  Tower& friendly() const { return TowerAt(0); }
  Tower& enemy() const { return TowerAt(2); }
  // Leaves the script waiting for the player to hold a tower. A failed ASSERT here returns only
  // from this helper, not from the calling test.
  void UntilWheelPrompt() {
    StartTutorial(2);
    ASSERT_EQ(script().currentStep, Tut3Steps::ExplainHard);
    script().NextClicked();
    Frames(2);
    ASSERT_EQ(script().currentStep, Tut3Steps::PromptOpenWheel);
  }
  // The extra 0.4 s after the release gives the wheel and the script time to respond before a test
  // looks at them.
  void OpenWheel() {
    Hold(friendly(), 0.5f);
    Seconds(0.4f);
  }
  // Presses a button of the open wheel as the player would.
  void Press(const Ref<GameObject>& button) {
    // Invoking onClick bypasses the pointer, so a hidden button would respond too; this check
    // keeps the press to what a player could reach.
    ASSERT_TRUE(button && button->activeInHierarchy());
    button->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
  }
  int EnemyUnits() const {
    int n = 0;
    for (const Unit* u : Units()) n += u->gameObject().CompareTag("Enemy unit");
    return n;
  }
};

TEST_F(Tut3ControllerTest, TheWheelOpensWhileTheTowersWaitAndAnUpgradeLetsTheBattleGo) {
  StartTutorial(2);
  EXPECT_TRUE(Shown(script().Step1) && Shown(script().Buttons));
  EXPECT_TRUE(gm().paused);
  script().NextClicked();
  Frames(2);
  EXPECT_FALSE(gm().paused) << "the hold would be ignored";
  EXPECT_TRUE(Shown(script().Step2));
  // The battle is no longer paused here, so an unchanged garrison shows that the towers themselves
  // are held back.
  const std::string before = Garrisons();
  OpenWheel();
  EXPECT_EQ(script().currentStep, Tut3Steps::PropmtSelectUpgrade);
  EXPECT_TRUE(Shown(script().Step3));
  EXPECT_EQ(Garrisons(), before) << "a tower produced before the upgrade";

  Press(friendly().TowerUpgradeButton);
  EXPECT_TRUE(script().upgraded);
  EXPECT_TRUE(friendly().TowerUpgradeButton->GetComponent<Animator>()->GetBool("Unavailable"));
  ASSERT_TRUE(RunUntil([this] { return Shown(script().Step5); }, 3.0f));
  EXPECT_EQ(script().currentStep, Tut3Steps::ExplainArcher);
  EXPECT_FALSE(gm().paused);
  EXPECT_TRUE(enemy().enabled());
  EXPECT_TRUE(enemy().GetComponent<EnemyTower>()->canAttack);
  // Nobody clicks Next here: the message has to go away by itself.
  Seconds(5.1f);
  EXPECT_FALSE(Shown(script().Step5));
}

TEST_F(Tut3ControllerTest, ClosingTheWheelWithoutBuyingAsksAgainAndAnyUpgradeCounts) {
  struct Case {
    const char* name;
    bool archer;
  } cases[] = {{"tower upgrade", false}, {"archer upgrade", true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      // Restarting by hand gives the second case a fresh level and profile. The calls stay paired,
      // since the framework's own SetUp precedes the first case and its TearDown follows the last.
      TearDown();
      SetUp();
    }
    first = false;
    resources->SetArcherTowerLevel(1);  // so the tutorial's wheel offers archers too
    UntilWheelPrompt();
    OpenWheel();
    friendly().CloseUpgradeWheel();
    Seconds(0.7f);
    EXPECT_EQ(script().currentStep, Tut3Steps::PromptOpenWheel);
    EXPECT_TRUE(Shown(script().Step2)) << "the prompt to open the wheel again";
    EXPECT_FALSE(script().upgraded);

    OpenWheel();
    Press(c.archer ? friendly().ArcherUpgradeButton : friendly().TowerUpgradeButton);
    EXPECT_TRUE(script().upgraded);
    ASSERT_TRUE(RunUntil([this] { return script().currentStep == Tut3Steps::ExplainArcher; }, 3.0f));
  }
}

TEST_F(Tut3ControllerTest, TheEnemyNeitherProducesNorAttacksBeforeTheUpgrade) {
  UntilWheelPrompt();
  const int garrison = enemy().unitCount;
  EXPECT_FALSE(enemy().enabled());
  // The garrison would grow if the tower produced, and tagged units would appear if it attacked,
  // so both are checked.
  Seconds(20.0f);
  EXPECT_EQ(enemy().unitCount, garrison);
  EXPECT_EQ(EnemyUnits(), 0);
  EXPECT_FALSE(script().EnemyLogic->canAttack);
}

TEST_F(Tut3ControllerTest, ABattleEndingEarlyFinishesTheTutorial) {
  UntilWheelPrompt();
  gm().GameOver(false);
  // Covers both the script's reaction and the delayed save, which Saved() reads from disk below.
  Frames(2);
  EXPECT_EQ(script().currentStep, Tut3Steps::End);
  EXPECT_TRUE(resources->Tut3Finished());
  EXPECT_TRUE(Saved(&Profile::Tut3Finished));
  EXPECT_FALSE(Shown(script().Messages));
}

TEST_F(Tut3ControllerTest, SkipFinishesAndEndsTheScript) {
  UntilWheelPrompt();
  script().SkipClicked();
  Frames(2);
  EXPECT_TRUE(Saved(&Profile::Tut3Finished));
  EXPECT_FALSE(Shown(script().Messages));
  // This hold would bring up Step3 if the script were still running.
  OpenWheel();
  EXPECT_FALSE(Shown(script().Step3)) << "the script went on behind the hidden messages";
}

TEST_F(Tut3ControllerTest, AFinishedTutorialPlaysAsANormalBattle) {
  // Must be set before the level loads, as the script decides at its start whether to run.
  resources->SetTut3Finished(true);
  StartTutorial(2);
  Frames(2);
  EXPECT_FALSE(gm().paused) << "nothing else lets a tutorial level go";
  EXPECT_FALSE(Shown(script().Messages));
  EXPECT_EQ(script().currentStep, Tut3Steps::Start);
  for (const Tower* t : {&friendly(), &TowerAt(1), &enemy()}) {
    EXPECT_TRUE(t->isInteractable && t->isDragable && t->isHoldable && t->isUpgradeable);
    EXPECT_FALSE(t->isTutorialTower);
  }
  EXPECT_TRUE(friendly().isSelectable);
  EXPECT_TRUE(enemy().GetComponent<EnemyTower>()->canAttack);
  Seconds(3.0f);
  EXPECT_GT(friendly().unitCount, 12) << "the player's tower produces";
}

}  // namespace
