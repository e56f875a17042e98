/*
 * Walks a saved profile through the game as a player would: write the profile, start, press Play,
 * click through tabs, levels, settings and trades, then compare the screen and the save file with
 * what is expected. Enter brings a test to the menu, while the battle tests use Launch, which puts
 * a LevelLauncher into a booted world. Slides, window animations and saves move on with the
 * frames, so checks on them come after a few frames. Resetting the world and starting again stands
 * for closing and reopening the game, with the saved profile carrying over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "services/AudioManager.h"
#include "flow/LevelLauncher.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/SettingsController.h"
#include "menu_ui/UIManager.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// A returning player on the real menu of a 1080 x 1920 phone, past Play.
class MenuRoadTest : public FlowFixture {
 protected:
  // The edit runs after the two tutorial flags are set, so a test can override them. The helper
  // returns once the menu is active and the fade is over, because the tests click on the menu
  // straight away.
  void Enter(const std::function<void(Profile&)>& edit = {}) {
    WriteProfile([&edit](Profile& p) {
      p.Tut1Finished = p.MenuTutFinished = true;
      if (edit) edit(p);
    });
    StartUp();
    Click(*flow().PlayButton);
    ASSERT_TRUE(RunUntil([this] { return flow().MenuContainer->activeInHierarchy() && !GameManager::fadedOut; }, 5.0f));
  }
  MenuUIController& menu() const { return *MenuUIController::Instance; }
  UIManager& ui() const { return *UIManager::Instance; }
  GameObject& Named(const std::string& name) {
    // Searches the menu, then the dock bar, then the UIManager's own object, and the first match
    // wins. A name that occurs in two of them gives the one in the menu.
    GameObject* found = Child(*flow().MenuContainer, name);
    if (!found) found = Child(*flow().DockBar, name);
    if (!found && UIManager::Instance) found = Child(UIManager::Instance->gameObject(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  Vec2 PanelsAt() const { return menu().PanelsContainer->GetComponent<RectTransform>()->anchoredPosition; }
  void Tab(const char* name) { Click(*Child(*flow().DockBar, name)); }
  bool SlideOver(float seconds = 2.0f) {
    // Gives false when the views are still moving after the given time, so callers wrap it in
    // ASSERT_TRUE before they look at positions.
    return RunUntil([this] { return !menu().transitioning; }, seconds);
  }
  // Whether the middle of an element lies inside the map's viewport.
  bool OnMapScreen(const GameObject& element) const {
    const Rect view = menu().MapContainerScroll->gameObject().GetComponent<RectTransform>()->ScreenRect();
    return view.Contains(element.GetComponent<RectTransform>()->ScreenRect().center());
  }
  // One flag per level, with level 1 at index 0.
  static Profile::StarList Stars(std::vector<bool> won) { return std::make_shared<std::vector<bool>>(std::move(won)); }
};

TEST_F(MenuRoadTest, TabsSlideTheViewsOneAtATimeAndTheOpenTabStandsInFront) {
  Enter();
  EXPECT_EQ(menu().openPanel, MenuUIController::kCastle);
  // The castle is the view the menu opens on, so this press asks for the view already shown and
  // must change nothing.
  Tab("Castle");
  EXPECT_FALSE(menu().transitioning) << "the open view's tab started a slide";

  Tab("Map");
  EXPECT_TRUE(menu().transitioning);
  EXPECT_EQ(menu().openPanel, MenuUIController::kMap);
  menu().ClickedShop();  // during the slide: ignored
  EXPECT_EQ(menu().openPanel, MenuUIController::kMap);
  // Counts the frames the slide still needs after the click. The limit of 100 turns a slide that
  // never ends into a failed check instead of a hang.
  int frames = 0;
  while (menu().transitioning && frames < 100) {
    Frames(1);
    ++frames;
  }
  // The click's frame made the first step of the slide.
  // The click's frame made the first step; the frame after the last step ends the slide.
  EXPECT_EQ(frames + 1, static_cast<int>(std::ceil(menu().transitionTime / kStep)) + 1)
      << "the slide does not take the transition time";
  EXPECT_NEAR(PanelsAt().x, menu().mapPosition.x, 1e-3f);
  EXPECT_NEAR(PanelsAt().y, menu().mapPosition.y, 1e-3f);

  // Siblings are drawn in child order, later ones on top, so the open tab has to be the last
  // child. It is also enlarged to 1.2, while the tab just left is back at 1.
  const GameObject& map = *menu().MapBtn->gameObject().parent();
  EXPECT_EQ(map.GetChild(map.childCount() - 1), &menu().MapBtn->gameObject()) << "the open tab is not drawn in front";
  EXPECT_FLOAT_EQ(menu().MapBtn->gameObject().transform.localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(menu().CastleBtn->gameObject().transform.localScale.x, 1.0f);

  Tab("Shop");
  ASSERT_TRUE(SlideOver());
  EXPECT_EQ(menu().openPanel, MenuUIController::kShop);
  EXPECT_NEAR(PanelsAt().x, menu().shopPosition.x, 1e-3f);
}

TEST_F(MenuRoadTest, TheMapShowsWonLevelsWithTheirStarsAndOpensOnTheCurrentLevel) {
  Enter([](Profile& p) {
    // Levels 1 to 3 are won, which makes level 4 the current one: pressable but without stars.
    // Level 5 and those after it stay locked.
    p.LevelReached = 3;
    p.Star1InLevels = Stars({true, true, true});
    p.Star2InLevels = Stars({true, true, false});
    p.Star3InLevels = Stars({true, false});  // shorter than the levels won: level 3 shows no third star
  });
  Tab("Map");
  ASSERT_TRUE(SlideOver());

  struct Row {
    int level;
    bool pressable;
    std::vector<bool> stars;  // empty: the star container is hidden
  };
  // Level 3 reads index 2 of the three lists: true in the first, false in the second, and past the
  // end of the third, which counts as not won. That gives one star out of three.
  const std::vector<Row> rows = {{1, true, {true, true, true}}, {2, true, {true, true, false}},
                                 {3, true, {true, false, false}}, {4, true, {}}, {5, false, {}}, {12, false, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    GameObject& button = Named("Level" + std::to_string(row.level) + "Button");
    EXPECT_EQ(button.GetComponent<Button>()->interactable, row.pressable);
    GameObject* starsFound = Child(button, "Stars");
    ASSERT_NE(starsFound, nullptr);
    GameObject& stars = *starsFound;
    // The container's own flag is checked here, and the single stars are compared only for levels
    // that have a row of them.
    EXPECT_EQ(stars.activeSelf(), !row.stars.empty());
    for (std::size_t s = 0; s < row.stars.size(); ++s) EXPECT_EQ(stars.GetChild(static_cast<int>(s))->activeSelf(), row.stars[s]);
    EXPECT_EQ(Child(button, "Number")->GetComponent<Text>()->text, std::to_string(row.level));
  }
  EXPECT_TRUE(OnMapScreen(Named("Level4Button"))) << "the map did not open on the current level";

  // Scrolled away by hand, the map comes back to the current level when it is opened again.
  Tab("Castle");
  ASSERT_TRUE(SlideOver());
  menu().MapContainerScroll->content->anchoredPosition.y = 0.0f;
  // Level 4 has to be out of the viewport first. Otherwise the last check would pass even if
  // reopening the map did not scroll.
  ASSERT_FALSE(OnMapScreen(Named("Level4Button")));
  Tab("Map");
  ASSERT_TRUE(SlideOver());
  EXPECT_TRUE(OnMapScreen(Named("Level4Button")));
}

TEST_F(MenuRoadTest, AudioSwitchedOffInTheSettingsIsSavedAppliedAndStaysOffOnTheNextStart) {
  Enter();
  Click(Named("SettingsButton"));
  Frames(7);  // the window pops open
  ASSERT_TRUE(ui().settingsOpen);
  EXPECT_FALSE(ui().Settings->MusicBlocker->activeSelf());
  Click(ui().MusicButton->gameObject());
  Click(ui().SoundButton->gameObject());
  EXPECT_FALSE(AudioManager::Instance->MusicEnabled);
  EXPECT_FALSE(AudioManager::Instance->SFXEnabled);
  EXPECT_TRUE(ui().Settings->MusicBlocker->activeSelf()) << "switched-off music shows no blocker";
  EXPECT_TRUE(ui().Settings->SoundBlocker->activeSelf());
  // The slider is moved while the music is off: the level must be saved as 0.25 without switching
  // the music on again.
  ui().MusicSlider->SetValue(0.25f);
  // Gives the saver time to write before the file is read back.
  Frames(2);
  const auto saved = LocalSave::Read();
  ASSERT_TRUE(saved.profile);
  EXPECT_FALSE(saved.profile->SettingsInfo.Music);
  EXPECT_FALSE(saved.profile->SettingsInfo.Sound);
  EXPECT_FLOAT_EQ(saved.profile->SettingsInfo.MusicLevel, 0.25f);
  EXPECT_TRUE(ui().Settings->MenuButtons->activeInHierarchy());
  EXPECT_FALSE(ui().Settings->GameplayButtons->activeInHierarchy());

  // The next start of the game reads and applies them.
  world.reset();
  // The new world has to take its audio settings from the saved profile, so this covers loading as
  // well as saving.
  StartUp();
  Click(*flow().PlayButton);
  Frames(3);
  EXPECT_FALSE(AudioManager::Instance->MusicEnabled);
  EXPECT_FALSE(AudioManager::Instance->SFXEnabled);
}

TEST_F(MenuRoadTest, NotEnoughGoldLeadsToTheShopWhoseTradeTakesCrystalsOrSaysTheyAreShort) {
  Enter([](Profile& p) {
    p.Coins = 5;
    p.Crystals = 15;
  });
  ui().OpenNEG();
  Frames(7);
  EXPECT_TRUE(UIManager::UIOpen);
  Click(*Child(*ui().BuildingNEGContainer, "Shop"));
  ASSERT_TRUE(SlideOver());
  // The window closes over kCloseTime. The extra frame makes up for the part frame lost in the
  // cast, so both flags are read after the close has ended.
  Frames(static_cast<int>(UIManager::kCloseTime / kStep) + 1);
  EXPECT_FALSE(ui().negOpen);
  EXPECT_FALSE(UIManager::UIOpen);
  EXPECT_EQ(menu().openPanel, MenuUIController::kShop);

  GameObject& trade = Named("TradeButton");
  Click(trade);
  Frames(2);  // the saver writes what a frame asked for
  const auto saved = LocalSave::Read();
  ASSERT_TRUE(saved.profile);
  // Both sides of the trade are checked against the tunables, so a changed price needs no change
  // here as long as 15 crystals pay for one trade and not for two.
  EXPECT_EQ(saved.profile->Coins, 5 + content->tunables.shop.coinsPerTrade);
  EXPECT_EQ(saved.profile->Crystals, 15 - content->tunables.shop.crystalsPerTrade);
  EXPECT_EQ(Named("Coins").GetComponentInChildren<Text>()->text, std::to_string(5 + content->tunables.shop.coinsPerTrade));
  EXPECT_FALSE(ui().necOpen);

  Click(trade);  // 5 crystals left: short
  Frames(2);
  EXPECT_TRUE(ui().necOpen);
  EXPECT_EQ(LocalSave::Read().profile->Crystals, 15 - content->tunables.shop.crystalsPerTrade) << "a short trade took crystals";
}

}  // namespace

namespace {

bool BattleRunning() {
  // The instance is tested first because the predicate is polled while the gameplay scene may not
  // be loaded yet. A level that is ready but paused does not count as running.
  return GameplayManager::Instance && GameplayManager::Instance->LevelReady && !GameplayManager::Instance->paused;
}

class BattleSettingsTest : public MenuRoadTest {
 protected:
  // A level started straight away, as `towerhold --level 0` starts it.
  void Launch(const std::function<void(Profile&)>& edit) {
    // Unlike Enter, this sets no tutorial flags of its own, so a test that needs the first
    // tutorial done must say so in its edit.
    WriteProfile(edit);
    // Boot has to come before the launcher is created: after a world.reset() there is no world to
    // create it in.
    Boot();
    world->CreateObject("LevelLauncher").AddComponent<LevelLauncher>();
    ASSERT_TRUE(RunUntil(BattleRunning, 20.0f)) << "the level never started";
  }
};

TEST_F(BattleSettingsTest, InBattleTheSettingsShowHomeRestartAndSkipAsTheProfileAndBuildAllow) {
  struct Case {
    bool tut1Finished, testBuild;
  };
  // The two conditions are independent of each other: the finished tutorial makes Home pressable,
  // and the test build brings up Skip. Home stays on the window when it is locked, while Skip is
  // hidden.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string("first tutorial ") + (c.tut1Finished ? "done" : "not done") + (c.testBuild ? ", test build" : ""));
    Launch([&c](Profile& p) { p.Tut1Finished = c.tut1Finished; });
    // Set after the launch, which builds a new game, and before the pause button opens the
    // settings that depend on it.
    flow().TEST_BUILD = c.testBuild;
    ui().PauseButtonClicked();
    Frames(7);
    EXPECT_TRUE(GameplayManager::Instance->paused);
    EXPECT_TRUE(ui().Settings->GameplayButtons->activeInHierarchy());
    EXPECT_FALSE(ui().Settings->MenuButtons->activeInHierarchy());
    EXPECT_EQ(ui().HomeButton->interactable, c.tut1Finished);
    EXPECT_EQ(ui().SkipButton->gameObject().activeInHierarchy(), c.testBuild);
    // Drops the paused battle so that the next case launches into a fresh world.
    world.reset();
  }
}

TEST_F(BattleSettingsTest, SkipWinsOnceAndDoesNothingAfterTheBattle) {
  Launch([](Profile& p) { p.Tut1Finished = true; });
  ui().SkipClicked();
  EXPECT_TRUE(GameplayManager::gameOver);
  // Lets the reward of the first skip reach the save file, so that coins is the balance after one
  // payment and a second one would show up against it.
  Frames(3);
  const int coins = LocalSave::Read().profile->Coins;
  ui().SkipClicked();  // the end window is on its way: no second end
  // Three seconds of frames give a second victory time to be logged or paid before both are
  // checked.
  Frames(static_cast<int>(3.0f / kStep));
  EXPECT_EQ(LogCount("Level 1: victory, +150 coins"), 1);
  EXPECT_EQ(LocalSave::Read().profile->Coins, coins) << "the second skip paid again";
}

TEST_F(BattleSettingsTest, ALoadingScreenAfterTheStartScreenHasNoPlayButton) {
  Launch([](Profile& p) { p.Tut1Finished = true; });
  GameplayManager::Instance->GameOver(false);
  // The buttons of the lost battle appear with a delay, so Retry can be clicked only after this
  // wait.
  ASSERT_TRUE(RunUntil([this] { return ui().LoseGameButtons->activeInHierarchy(); }, 3.0f));
  Click(*Child(*ui().LoseGameButtons, "Retry"));
  EXPECT_TRUE(GameManager::loadingScreenActive);
  EXPECT_FALSE(flow().PlayButton->activeInHierarchy()) << "Play shows on the loading screen of a retry";
}

}  // namespace

namespace {

TEST_F(MenuRoadTest, TheStatBarShowsBalancesChangedElsewhereWithinASecond) {
  Enter([](Profile& p) {
    p.Coins = 10;
    p.Crystals = 2;
  });
  // The balances are set directly on GameResources and no frame has run by the next check, so the
  // label still shows the old 10.
  GameResources::Instance->SetCoins(777);
  GameResources::Instance->SetCrystals(33);
  EXPECT_EQ(Named("Coins").GetComponentInChildren<Text>()->text, "10");
  // About 33 frames, a little over the second within which the bar has to catch up.
  Frames(static_cast<int>(1.1f / kStep));
  EXPECT_EQ(Named("Coins").GetComponentInChildren<Text>()->text, "777");
  EXPECT_EQ(Named("Crystals").GetComponentInChildren<Text>()->text, "33");
}

}  // namespace
