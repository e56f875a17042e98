/*
 * Plays the menu tutorial from the first tap prompt to the start of a level, and the ways it can
 * be left, resumed or skipped. StartWith writes a profile and starts the game on it; the tests
 * then wait for a prompt, click what it asks for and compare currentStep, the switched-off buttons
 * and the save file. The usual path is Step2 (tap the barracks), Step3 (buy), Step4 (Next), Step5
 * (open the map) and Step6 (choose the level). Play and PlayUntil advance the device clock with
 * the frames, which the barracks upgrade needs in order to finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/ArcherTower.h"
#include "menu_ui/Barracs.h"
#include "menu_ui/CastleBuilding.h"
#include "menu_ui/CutoutHole.h"
#include "menu_ui/MenuTutSteps.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

// currentStep is a plain int, so the enum values are cast before they are compared with it or
// stored in it.
constexpr int Step(MenuTutSteps s) { return static_cast<int>(s); }
// An empty reference counts as not shown, so the prompts can be polled without a separate null
// check.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// A player who has finished tutorial 1 (and, so that a level chosen on the map is that level, the other
// two) reaches the menu with a barracks at level 0. The device clock runs along with the frames.
class MenuTutorialTest : public FlowFixture {
 protected:
  // A fixed start lets a test place an upgrade's end at an exact distance from it, whatever the
  // real time is.
  static constexpr std::int64_t kStart = 638'000'000'000'000'000;
  // Object names under CastleView, as building() looks them up.
  static constexpr const char* kBuildings[] = {"GoldMine", "CrystalMine", "Barracs", "ArcherTower", "MageTower", "HeroTower"};

  void SetUp() override {
    FlowFixture::SetUp();
    // The clock is static, so the test's time is set here and TearDown hands it back to the system
    // for the tests that follow.
    Clock::SetUtcTicks(kStart);
  }
  void TearDown() override {
    FlowFixture::TearDown();
    Clock::FollowSystem();
  }

  void StartWith(const std::function<void(Profile&)>& edit) {
    WriteProfile([&](Profile& p) {
      // The defaults are set before the edit runs, so a test can override them, as the one that
      // starts with MenuTutFinished adds to them.
      p.Tut1Finished = p.Tut2Finished = p.Tut3Finished = true;
      p.FirstLoad = false;
      edit(p);
    });
    Restart();
  }
  // The game started again on the profile as it was last saved.
  void Restart() {
    // The old world goes before the new one starts. References taken from menu(), ui() or
    // building() before this call are invalid afterwards.
    world.reset();
    StartUp();
    Click(*flow().PlayButton);
  }
  void Play(float seconds) {
    // Seconds are rounded to whole frames: 0.2 s at 30 frames a second gives 6.5, cut to 6, and a
    // single kStep gives exactly one frame.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      // The clock moves before the frame runs, so the frame already sees the new time. With Frames
      // alone the clock would stand still and an upgrade would not come to its end.
      Clock::Advance(TimeSpan::FromSeconds(kStep));
      Frames(1);
    }
  }
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t <= seconds; t += kStep) {
      // Tested before a frame is played, so a condition that already holds costs no time.
      if (done()) return true;
      Play(kStep);
    }
    return false;
  }
  bool UntilPrompt(const Ref<GameObject>& step, float seconds = 8.0f) {
    return PlayUntil([&] { return Shown(step); }, seconds);
  }

  // These helpers look their object up on each call instead of keeping it, which lets them work
  // across a Restart.
  MenuUIController& menu() const { return *MenuUIController::Instance; }
  UIManager& ui() const { return *UIManager::Instance; }
  GameResources& res() const { return *GameResources::Instance; }
  GameObject& building(const char* name) const { return *Child(*Child(*flow().MenuContainer, "CastleView"), name); }
  GameObject& buy() const { return *Child(*ui().BuildingUpgradeContainer, "BuyButton"); }
  GameObject& closeUpgrade() const { return *Child(*ui().BuildingUpgradeContainer, "UpgradeCloseButton"); }
  GameObject& next() const { return *Child(*menu().Step4, "MenuTutNextButton"); }
  // Reads the file again on each call, so it shows what a restart would find, not what the running
  // game holds.
  std::shared_ptr<Profile> Saved() const { return LocalSave::Read().profile; }

  // True when the tutorial has left nothing switched off: the listed buildings and the three dock
  // tabs all answer again.
  bool AllEnabled() const {
    for (const char* name : kBuildings)
      if (!building(name).GetComponent<CastleBuilding>()->isEnabled) return false;
    return menu().ShopBtn->interactable && menu().CastleBtn->interactable && menu().MapBtn->interactable;
  }
  // From the first prompt through the purchase to the map prompt.
  void BuyAndOpenMap() {
    ASSERT_TRUE(UntilPrompt(menu().Step2));
    Click(building("Barracs"));
    ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));
    Click(buy());
    // The longer limit covers the building time, since Step4 appears when the upgrade is done.
    ASSERT_TRUE(UntilPrompt(menu().Step4, 10.0f));
    Click(next());
    ASSERT_TRUE(UntilPrompt(menu().Step5, 2.0f));
    Click(menu().MapBtn->gameObject());
    ASSERT_TRUE(UntilPrompt(menu().Step6, 2.0f));
    // Step6 can show while the map is still sliding in, so the slide has to end before a level
    // button is clicked.
    ASSERT_TRUE(PlayUntil([&] { return !menu().transitioning; }, 2.0f));
  }
};

TEST_F(MenuTutorialTest, TopsTheGoldUpToTheBarracksPriceOnly) {
  struct Case {
    int coins, expected;
  };
  // The price is 300: balances of 50 and 299 are raised to it, 300 stays, and 1000 must not be
  // lowered.
  for (const Case c : {Case{50, 300}, Case{299, 300}, Case{300, 300}, Case{1000, 1000}}) {
    SCOPED_TRACE(c.coins);
    StartWith([&](Profile& p) { p.Coins = c.coins; });
    ASSERT_TRUE(UntilPrompt(menu().Step2));
    EXPECT_EQ(res().Coins(), c.expected);
    EXPECT_EQ(Saved()->Coins, c.expected);
  }
}

TEST_F(MenuTutorialTest, LeadsFromTheBarracksThroughItsUpgradeToLevelOne) {
  StartWith([](Profile& p) { p.Coins = 50; });
  ASSERT_TRUE(UntilPrompt(menu().Step2));
  EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickBuilding));
  // Only the barracks answers; the other buildings still count their presses.
  for (const char* name : kBuildings)
    EXPECT_EQ(building(name).GetComponent<CastleBuilding>()->isEnabled, std::string(name) == "Barracs") << name;
  EXPECT_FALSE(menu().ShopBtn->interactable || menu().CastleBtn->interactable || menu().MapBtn->interactable);
  // Cleared so that the list below holds just the event of the next press.
  analytics.ClearLoggedEvents();
  // Called directly because the overlay would swallow a click. A switched-off building still logs
  // the press but opens no window.
  menu().archerTower->Clicked();
  EXPECT_FALSE(ui().buildingUpgradeOpen);
  EXPECT_EQ(Events(), std::vector<std::string>{"upgrade_archer_tower_click"});
  // The overlay takes presses outside its hole: the dock's Map is covered.
  Click(menu().MapBtn->gameObject());
  EXPECT_EQ(menu().openPanel, MenuUIController::kCastle);

  Click(building("Barracs"));
  ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));
  EXPECT_FALSE(Shown(menu().Step2));
  // Opening the window is not enough: the tutorial counts as finished only from the purchase on,
  // so quitting here brings it back.
  EXPECT_FALSE(Saved()->MenuTutFinished);
  Click(buy());
  ASSERT_TRUE(PlayUntil([&] { return !Shown(menu().Step3); }, 1.0f));
  // A few more frames for the finished flag to be set and to reach the save file.
  Play(0.2f);
  EXPECT_TRUE(res().MenuTutFinished());
  EXPECT_TRUE(Saved()->MenuTutFinished);
  EXPECT_TRUE(res().UpgradingBarracs());
  EXPECT_FALSE(menu().barracs->isEnabled);
  ASSERT_TRUE(UntilPrompt(menu().Step4, 10.0f));
  EXPECT_EQ(res().BarracsLevel(), 1);
  Click(next());
  ASSERT_TRUE(UntilPrompt(menu().Step5, 2.0f));
  EXPECT_TRUE(menu().MapBtn->interactable);
  // Only the map tab is released at this step, so the player cannot wander off to another view.
  EXPECT_FALSE(menu().ShopBtn->interactable || menu().CastleBtn->interactable);
  Click(menu().MapBtn->gameObject());
  ASSERT_TRUE(UntilPrompt(menu().Step6, 2.0f));
  EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickMap));
  ASSERT_TRUE(PlayUntil([&] { return !menu().transitioning; }, 2.0f));

  Click(*Child(*menu().MapTilesContainer, "Level1Button"));
  Frames(2);
  EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickLevel));
  EXPECT_FALSE(Shown(menu().Step6));
  EXPECT_FALSE(Shown(menu().MenuTutorial));
  EXPECT_TRUE(AllEnabled());
  ASSERT_TRUE(PlayUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; }, 20.0f));
  // Levels are numbered from 0 inside the game, so the button of level 1 starts levelNo 0.
  EXPECT_EQ(GameplayManager::Instance->levelNo, 0);
  EXPECT_TRUE(LoggedInOrder({"Barracs and archer tower disabled", "Barracs and Archer tower enabled"}));

  // Over: the handlers are gone.
  UIManager::buildingUpgradeClosed.Invoke();
  EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickLevel));
}

TEST_F(MenuTutorialTest, ClosingTheUpgradeWindowWithoutBuyingGoesBackToTheTapPrompt) {
  StartWith([](Profile& p) { p.Coins = 50; });
  ASSERT_TRUE(UntilPrompt(menu().Step2));
  // The second round shows that the way back to the prompt leaves the tutorial able to go through
  // the same steps again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Click(building("Barracs"));
    ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));
    Click(closeUpgrade());
    ASSERT_TRUE(UntilPrompt(menu().Step2, 2.0f));
    EXPECT_FALSE(ui().buildingUpgradeOpen);
    EXPECT_TRUE(menu().barracs->isEnabled);
    EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickBuilding));
    // Closing costs nothing, and going back to the prompt gives no second helping of gold.
    EXPECT_EQ(res().Coins(), 300);
    EXPECT_FALSE(res().MenuTutFinished());
    EXPECT_TRUE(Logged("pre check upgraded: False"));
  }
  Click(building("Barracs"));
  ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));
  Click(buy());
  EXPECT_TRUE(UntilPrompt(menu().Step4, 10.0f));
}

TEST_F(MenuTutorialTest, ABossLevelChosenAtTheMapPromptEndsItToo) {
  // Level 13 is a boss level: a player who got this far on an old profile never built a barracks.
  StartWith([](Profile& p) {
    p.Coins = 50;
    // With 12 levels won the current one is level 13, which is levelNo 12 once the battle starts.
    p.LevelReached = 12;
    // The list is made inside the loop, so the three star lists do not share one vector.
    for (Profile::StarList* stars : {&p.Star1InLevels, &p.Star2InLevels, &p.Star3InLevels})
      *stars = std::make_shared<std::vector<bool>>(12, true);
  });
  BuyAndOpenMap();
  // The hole in the overlay has to follow the current level. Left on level 1, it would cover the
  // button the player is meant to press.
  EXPECT_EQ(menu().levelHole->target.get(), Child(*menu().MapTilesContainer, "Level13Button")->GetComponent<RectTransform>());
  Click(*Child(*menu().MapTilesContainer, "Level13Button"));
  Frames(2);
  EXPECT_EQ(menu().currentStep, Step(MenuTutSteps::ClickLevel));
  EXPECT_TRUE(AllEnabled());
  ASSERT_TRUE(PlayUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; }, 20.0f));
  EXPECT_EQ(GameplayManager::Instance->levelNo, 12);
}

TEST_F(MenuTutorialTest, ARestartShowsItAgainBeforeThePurchaseAndNeverAfter) {
  StartWith([](Profile& p) { p.Coins = 50; });
  ASSERT_TRUE(UntilPrompt(menu().Step2));
  Click(building("Barracs"));
  ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));

  // Quit before buying: the tutorial starts again, with the gold it gave still there.
  Restart();
  ASSERT_TRUE(UntilPrompt(menu().Step2));
  // The top-up was saved before the quit. As the balance is already at the price, the second start
  // adds nothing.
  EXPECT_EQ(res().Coins(), 300);
  Click(building("Barracs"));
  ASSERT_TRUE(UntilPrompt(menu().Step3, 1.0f));
  Click(buy());
  // The restart must wait for the save, because it is the flag in the file that keeps the tutorial
  // from starting again.
  ASSERT_TRUE(PlayUntil([&] { return Saved()->MenuTutFinished; }, 2.0f));

  // Quit right after the purchase: no tutorial, nothing switched off.
  Restart();
  // Time in which a tutorial that wrongly started would show itself.
  Play(6.0f);
  EXPECT_FALSE(Shown(menu().MenuTutorial));
  EXPECT_FALSE(menu().menuTutStarted);
  EXPECT_TRUE(AllEnabled());
  // The 300 gold went on the barracks, and no top-up may follow once the tutorial is finished.
  EXPECT_EQ(res().Coins(), 0);
}

TEST_F(MenuTutorialTest, APurchaseTheTutorialDidNotNoteIsTakenUpWhereItWas) {
  // The run ended between the purchase and the tutorial's own save: the barracks is under way.
  StartWith([&](Profile& p) {
    p.UpgradingBarracs = true;
    // The upgrade ends three seconds after the clock's start, so it finishes during the test and
    // the tutorial goes on at Step4 without asking for a purchase.
    p.TimeToUnlockBarracs = DateTime(kStart, DateTimeKind::Utc).AddSeconds(3);
  });
  ASSERT_TRUE(UntilPrompt(menu().Step4, 12.0f));
  EXPECT_TRUE(Saved()->MenuTutFinished);
  Click(next());
  EXPECT_TRUE(UntilPrompt(menu().Step5, 2.0f));
}

TEST_F(MenuTutorialTest, WaitsForTheMenuWhenTutorialOneLeadsStraightOnToABattle) {
  // Tutorial 1 is left unfinished here, unlike in StartWith, so Play leads into a battle instead
  // of the menu.
  WriteProfile([](Profile& p) { p.FirstLoad = false; });
  Restart();
  ASSERT_TRUE(PlayUntil([] { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; }, 20.0f));
  // Set by hand in place of winning the battle. From here on the menu tutorial is due, but the
  // menu is not on screen yet.
  res().SetTut1Finished(true);
  flow().GoToNextLevel();  // the end window's Next: tutorial 2
  // As long as UntilPrompt waits by default, so a tutorial starting behind the battle would have
  // had time to appear.
  Play(8.0f);
  ASSERT_TRUE(GameplayManager::Instance);
  EXPECT_EQ(GameplayManager::Instance->levelNo, -2);
  EXPECT_FALSE(menu().menuTutStarted);
  EXPECT_FALSE(Shown(menu().MenuTutorial));
  EXPECT_FALSE(Shown(flow().MenuContainer));

  flow().GoToMenu();
  EXPECT_TRUE(UntilPrompt(menu().Step2, 12.0f));
  EXPECT_TRUE(Shown(flow().MenuContainer));
  // The prompt must come on the menu itself, with the battle's scene gone.
  EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene));
}

TEST_F(MenuTutorialTest, NextMovesOnOnlyFromTheTwoPages) {
  // With the tutorial already finished it does not run by itself, so the step set by hand below is
  // changed by NextTutStep alone.
  StartWith([](Profile& p) { p.MenuTutFinished = true; });
  struct Case {
    MenuTutSteps from, to;
  };
  // Two rows move on: ExplainUpgrading to ClickBuilding and CloseUpgrade to ExplainBenefits. The
  // others wait for a game event, not for Next, and must stay where they are.
  const Case cases[] = {
      {MenuTutSteps::Start, MenuTutSteps::Start},
      {MenuTutSteps::ExplainUpgrading, MenuTutSteps::ClickBuilding},
      {MenuTutSteps::ClickBuilding, MenuTutSteps::ClickBuilding},
      {MenuTutSteps::BuyUpgrade, MenuTutSteps::BuyUpgrade},
      {MenuTutSteps::CloseUpgrade, MenuTutSteps::ExplainBenefits},
      {MenuTutSteps::ExplainBenefits, MenuTutSteps::ExplainBenefits},
      {MenuTutSteps::ClickMap, MenuTutSteps::ClickMap},
      {MenuTutSteps::ClickLevel, MenuTutSteps::ClickLevel},
      {MenuTutSteps::End, MenuTutSteps::End},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(MenuTutStepName(Step(c.from)));
    menu().currentStep = Step(c.from);
    menu().NextTutStep();
    EXPECT_EQ(menu().currentStep, Step(c.to));
  }
}

}  // namespace
