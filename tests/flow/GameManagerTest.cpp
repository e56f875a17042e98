/*
 * Plays through the game's flow, from start-up over Play, the tutorials, level loads and retry to
 * the way back to the menu, and checks what is on screen, which scenes are loaded, and what was
 * logged or sent to analytics. A test that needs a certain stage writes a profile first, since the
 * start reads it, then starts the game, and usually presses Play and lets the transitions settle
 * before asking for a level. Waits are predicates over the game's static state, handed to
 * RunUntil. Tests that loop over cases drop the world after each one, so the next case starts
 * anew.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "content/BattleScene.h"
#include "services/AudioManager.h"
#include "flow/DimmBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "gameplay/GameplayManager.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The instance is null while no battle is loaded, so this can be polled from before a load begins.
bool LevelReady() { return GameplayManager::Instance && GameplayManager::Instance->LevelReady; }
// Not for levels that turn into a tutorial: those stay paused, and a wait on this would run into
// its time limit.
bool BattleRunning() { return LevelReady() && !GameplayManager::Instance->paused; }
// A tutorial stays paused for its script once it is in place and the screen is clear.
bool TutorialShown() { return LevelReady() && !GameManager::loadingScreenActive && !GameManager::fadedOut; }
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

class GameManagerTest : public FlowFixture {
 protected:
  // Play, then frames until the transitions it started have ended with the screen faded in.
  void PlayAndSettle() {
    Click(*flow().PlayButton);
    // A fixed stretch of about four seconds instead of a condition, because the menu can already
    // be showing while a fade is still under way.
    Frames(static_cast<int>(4.0f / kStep));
  }
  bool MenuShown() const { return Shown(flow().MenuContainer) && Shown(flow().DockBar); }
  // Loads a level from the menu and runs until its battle is under way.
  void LoadLevel(int level) {
    flow().LoadGameplayAtLevel(level);
    ASSERT_TRUE(RunUntil(BattleRunning, 20.0f)) << "level " << level << " never started";
  }
  // Starts the count at zero and keeps the token, as the event is static and outlives the world.
  // The handler holds `this`, so a test that calls this must unsubscribe before it ends.
  int CountReturns() {
    returns_ = 0;
    token_ = GameManager::returnToMenu.Subscribe([this] { ++returns_; });
    return 0;
  }
  int returns_ = 0;
  Event::Token token_ = 0;
};

TEST_F(GameManagerTest, StartUpFindsTheDeviceTypeFromTheScreen) {
  struct Case {
    int width, height;
    ENUM_Device_Type type;
    const char* line;
  };
  // The type follows from width divided by height. The last case sits right on the boundary and
  // pins down that 0.6 still counts as a phone.
  const Case cases[] = {
      {1080, 1920, ENUM_Device_Type::Phone, "Device Type: Phone"},    // 0.5625
      {1536, 2048, ENUM_Device_Type::Tablet, "Device Type: Tablet"},  // 0.75
      {1200, 2000, ENUM_Device_Type::Phone, "Device Type: Phone"},    // exactly 0.6
  };
  for (const Case& c : cases) {
    // Without this the phone line of the first case would still be in the log and satisfy the
    // third one.
    Log::ClearLines();
    Boot();
    // The scene was built for the default phone, so the tablet type can only come from the screen
    // size read during the first frame.
    Screen::SetSize(c.width, c.height);
    Frames(1);
    EXPECT_EQ(GameManager::DEVICE_TYPE, c.type) << c.width << "x" << c.height;
    EXPECT_TRUE(Logged(c.line)) << c.width << "x" << c.height;
    world.reset();
  }
}

TEST_F(GameManagerTest, StartUpShowsTheLoadingScreenAndPlayOnceTheGameStateIsReady) {
  Boot();
  EXPECT_FALSE(Shown(flow().PlayButton));
  Frames(1);
  EXPECT_EQ(Time::targetFrameRate, 30);
  EXPECT_TRUE(Shown(flow().LoadingScreenGC));
  EXPECT_TRUE(GameManager::loadingScreenActive);
  EXPECT_FALSE(Shown(flow().PlayButton)) << "Play before the game state is ready";
  EXPECT_FALSE(GameResources::Instance->setupFinished);
  ASSERT_TRUE(RunUntil([] { return GameResources::Instance->setupFinished; }, 5.0f));
  // RunUntil returns as soon as the condition holds, without another step. This frame gives the
  // flow its chance to notice the finished setup and show Play.
  Frames(1);
  EXPECT_TRUE(Shown(flow().PlayButton));
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(flow().AnimRunning);
}

TEST_F(GameManagerTest, TheFirstStartClearsFirstLoadAndSavesOnceTheNextSavesNothing) {
  // Counts the writes of the profile file by taking it away after every frame.
  auto writesDuringStartUp = [this] {
    Boot();
    EXPECT_TRUE(RunUntil([] { return GameResources::Instance->setupFinished; }, 5.0f));
    LocalSave::Delete();  // the loader's own write of a new profile happens before the game state is ready
    // Checking for the file and deleting it after each frame counts the frames with a write; two
    // writes in the same frame would count as one. Sixty frames cover two seconds after the setup.
    int writes = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      if (LocalSave::Exists()) ++writes;
      LocalSave::Delete();
    }
    EXPECT_TRUE(Shown(flow().PlayButton));
    EXPECT_FALSE(GameResources::Instance->FirstLoad());
    // The profile stays on disk for the next start.
    EXPECT_TRUE(LocalSave::Write(*XmlLoader::profile()));
    world.reset();
    return writes;
  };
  // The first start clears FirstLoad and saves that once. The profile written back at its end
  // carries the cleared flag, so the second start has nothing to change and the count is 0.
  EXPECT_EQ(writesDuringStartUp(), 1);
  const auto saved = LocalSave::Read();
  ASSERT_TRUE(saved.profile);
  EXPECT_FALSE(saved.profile->FirstLoad);
  EXPECT_EQ(writesDuringStartUp(), 0);
}

TEST_F(GameManagerTest, PlayWithAFreshProfileLoadsTheFirstTutorialAndShowsTheMenuOnlyAfterIt) {
  StartUp();
  Click(*flow().PlayButton);
  EXPECT_TRUE(Logged("play"));
  EXPECT_FALSE(Shown(flow().PlayButton));
  ASSERT_TRUE(RunUntil(TutorialShown, 20.0f));
  EXPECT_TRUE(SceneManager::IsLoaded(GameManager::kGameplayScene));
  EXPECT_TRUE(GameplayManager::Instance->tutorialLevel);
  // The instance is named after its template, so the name proves that the phone's version of
  // tutorial 0 was built.
  EXPECT_EQ(GameplayManager::Instance->levelInst->name,
            BattleContent::TutorialTemplate(ENUM_Device_Type::Phone, 0) + "(Clone)");
  EXPECT_FALSE(GameManager::loadingScreenActive);
  EXPECT_FALSE(GameManager::fadedOut);
  EXPECT_TRUE(AudioManager::Instance->isInGame);
  // Five more seconds show that the menu stays away for as long as the tutorial is unfinished, not
  // just at its first frame.
  Frames(static_cast<int>(5.0f / kStep));
  EXPECT_FALSE(MenuShown());

  // The tutorial's end sets the flag; the menu comes with the fade of the way back to it, not with a
  // fade while the battle scene stays (the end window's Next).
  GameResources::Instance->SetTut1Finished(true);
  Frames(2);
  EXPECT_FALSE(MenuShown());
  flow().FadeOut();
  ASSERT_TRUE(RunUntil([] { return GameManager::fadedOut; }, 2.0f));
  Frames(2);
  EXPECT_FALSE(MenuShown());
  flow().FadeIn();
  ASSERT_TRUE(RunUntil([] { return !GameManager::fadedOut; }, 2.0f));
  flow().GoToMenu();
  // This log line marks the moment the menu tutorial begins; the 30 frames after it leave time for
  // a wrong second start to show up in the count below.
  ASSERT_TRUE(RunUntil([this] { return LogCount("Menu tutorial started") > 0; }, 10.0f));
  Frames(30);
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene));
  EXPECT_EQ(LogCount("Menu tutorial started"), 1);
}

TEST_F(GameManagerTest, PlayAfterTheFirstTutorialShowsTheMenu) {
  struct Case {
    bool menuTutFinished;
    int menuShown;            // times the menu is shown (returnToMenu raised)
    int menuTutorialStarts;
  };
  // With the menu tutorial still to do, the wait for the first tutorial also ends at once: the menu
  // is shown twice, and the menu tutorial starts once.
  for (const Case c : {Case{false, 2, 1}, Case{true, 1, 0}}) {
    Log::ClearLines();
    WriteProfile([&](Profile& p) {
      p.Tut1Finished = true;
      p.MenuTutFinished = c.menuTutFinished;
    });
    StartUp();
    // Subscribed after StartUp, so only what Play sets off is counted.
    CountReturns();
    PlayAndSettle();
    EXPECT_TRUE(MenuShown()) << c.menuTutFinished;
    EXPECT_FALSE(Shown(flow().LoadingScreenGC));
    EXPECT_FALSE(GameManager::fadedOut);
    EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene));
    EXPECT_FALSE(AudioManager::Instance->isInGame);
    EXPECT_EQ(returns_, c.menuShown) << c.menuTutFinished;
    EXPECT_EQ(LogCount("Menu tutorial started"), c.menuTutorialStarts) << c.menuTutFinished;
    // With the old handler still attached, the next case would add two for each raise and read 2
    // where 1 is expected.
    GameManager::returnToMenu.Unsubscribe(token_);
    world.reset();
  }
}

TEST_F(GameManagerTest, LoadingALevelLogsItsNumberPlusOneAndFillsTheBarWithTheLoad) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true; });
  StartUp();
  PlayAndSettle();
  const Image* fill = LoadingScreen::Instance->LoadingBarFill->GetComponent<Image>();
  analytics.ClearLoggedEvents();
  flow().LoadGameplayAtLevel(0);
  const auto loadEvents = Events();
  EXPECT_NE(std::find(loadEvents.begin(), loadEvents.end(), "lv_1_load_imp"), loadEvents.end());
  EXPECT_FALSE(MenuShown());
  std::vector<float> fills;
  // The cap of 30 samples ends the loop if the scene never loads; the checks below then fail
  // instead of the test hanging.
  while (!SceneManager::IsLoaded(GameManager::kGameplayScene) && fills.size() < 30) {
    EXPECT_TRUE(Shown(LoadingScreen::Instance->LoadingBar));
    fills.push_back(fill->fillAmount);
    Frames(1);
  }
  Frames(1);
  fills.push_back(fill->fillAmount);
  // Sorted allows equal neighbours, so the bar may stand still but must not go back. The next
  // check rules out a bar that jumps straight from empty to full.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](float f) { return f > 0.0f && f < 1.0f; }))
      << "the bar never showed a part of the load";
  EXPECT_EQ(fills.back(), 1.0f);
  ASSERT_TRUE(RunUntil(BattleRunning, 20.0f));
  EXPECT_EQ(GameplayManager::Instance->levelNo, 0);
  EXPECT_FALSE(GameManager::loadingScreenActive);
  EXPECT_FALSE(Shown(LoadingScreen::Instance->LoadingBar));
  EXPECT_TRUE(AudioManager::Instance->isInGame);
}

TEST_F(GameManagerTest, ALevelChosenWhileATutorialIsDueStartsWithThatTutorial) {
  // Counting tutorials from 0, the second becomes 1 - 3 = -2 and the third 2 - 3 = -1, while a
  // normal level keeps its own number. The third is due only when the second is finished and
  // either building has a level of at least 1.
  struct Case {
    const char* name;
    bool tut2, tut3;
    int barracks, archerTower;
    int levelNo;  // what the chosen level 3 (0-based 2) becomes: a tutorial's number less three
  } cases[] = {
      {"the second tutorial after the first", false, false, 0, 0, -2},
      {"nothing due while the castle has no upgrade", true, false, 0, 0, 2},
      {"the third once the barracks allow an upgrade", true, false, 1, 0, -1},
      {"the third once the archer tower allows one", true, false, 0, 1, -1},
      {"nothing left", true, true, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfile([&](Profile& p) {
      p.Tut1Finished = p.MenuTutFinished = true;
      p.Tut2Finished = c.tut2;
      p.Tut3Finished = c.tut3;
      p.BarracsLevel = c.barracks;
      p.ArcherTowerLevel = c.archerTower;
    });
    StartUp();
    PlayAndSettle();
    flow().LoadGameplayAtLevel(2);
    // Waiting for an unpaused battle would not do here, since some cases end in a tutorial; this
    // condition fits both kinds of level.
    ASSERT_TRUE(RunUntil([] { return LevelReady() && !GameManager::loadingScreenActive && !GameManager::fadedOut; }, 20.0f));
    EXPECT_EQ(GameplayManager::Instance->levelNo, c.levelNo);
    world.reset();
  }
}

TEST_F(GameManagerTest, NextAfterATutorialGoesOnToTheNextDueOrToTheChosenLevel) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.MenuTutFinished = true; });
  StartUp();
  PlayAndSettle();
  // The chosen level has to survive two tutorials: levelNo goes from -2 to -1 and only then to 4.
  flow().LoadGameplayAtLevel(4);
  ASSERT_TRUE(RunUntil(TutorialShown, 20.0f));
  ASSERT_EQ(GameplayManager::Instance->levelNo, -2);
  GameResources::Instance->SetTut2Finished(true);
  // Makes the third tutorial due. With the barracks and the archer tower both at 0, Next would
  // have no tutorial left to show.
  GameResources::Instance->SetBarracsLevel(1);
  flow().GoToNextLevel();
  // RunUntil tests its condition before the first step, so this relies on GoToNextLevel itself
  // having ended the shown state of the old tutorial.
  ASSERT_TRUE(RunUntil(TutorialShown, 20.0f));
  EXPECT_EQ(GameplayManager::Instance->levelNo, -1) << "the third tutorial, due now";
  GameResources::Instance->SetTut3Finished(true);
  flow().GoToNextLevel();
  ASSERT_TRUE(RunUntil(BattleRunning, 20.0f));
  EXPECT_EQ(GameplayManager::Instance->levelNo, 4) << "the level the player chose";
}

TEST_F(GameManagerTest, RetryReloadsTheLevelAsARetry) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true; });
  StartUp();
  PlayAndSettle();
  LoadLevel(0);
  // Drops the events of the first load, so what is found below comes from the retry.
  analytics.ClearLoggedEvents();
  flow().RetryLevel();
  EXPECT_TRUE(GameManager::loadingScreenActive);
  ASSERT_TRUE(RunUntil(BattleRunning, 20.0f));
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "lv_1_retry_click"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "lv_1_reset_click"), events.end());
  // The flag must not outlast the reload, or a later load would still look like a retry.
  EXPECT_FALSE(GameManager::retryLevel);
  EXPECT_FALSE(GameManager::loadingScreenActive);
  EXPECT_FALSE(GameManager::fadedOut);
}

TEST_F(GameManagerTest, BackToTheMenuUnloadsTheBattle) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true; });
  StartUp();
  PlayAndSettle();
  LoadLevel(0);
  analytics.ClearLoggedEvents();
  CountReturns();
  flow().GoToMenu();
  // No frame has run since the call, so both raises happen inside GoToMenu, and the menu is
  // already active while the loading screen is up.
  EXPECT_EQ(returns_, 2) << "raised on the call and again when the menu is shown";
  EXPECT_TRUE(MenuShown());
  ASSERT_TRUE(RunUntil([this] { return !GameManager::loadingScreenActive && !GameManager::fadedOut; }, 10.0f));
  EXPECT_FALSE(SceneManager::IsLoaded(GameManager::kGameplayScene));
  EXPECT_EQ(GameplayManager::Instance, nullptr);
  EXPECT_FALSE(AudioManager::Instance->isInGame);
  Frames(1);
  const std::vector<std::string> expected{"lv_1_home_click", "loading_screen_start_imp", "loading_screen_end_imp"};
  // The whole list is compared, so an extra event or a different order fails as well.
  EXPECT_EQ(Events(), expected);
  GameManager::returnToMenu.Unsubscribe(token_);
}

// The tutorial rides on the fade of the loading screen's closing. A scene load that outlasts that
// fade leaves nobody to fade out again: the tutorial then fades out and in by itself, and the battle
// waits behind the loading screen until then.
TEST_F(GameManagerTest, TheTutorialLoadFadesByItselfWhenTheSceneLoadOutlastsTheClosingFade) {
  struct Case {
    int loadFrames;
    int fadeOuts;
  };
  // 0.8 s of glow, then a fade-out and a fade-in of 0.35 s each: the closing is over after 45 frames.
  for (const Case c : {Case{SceneManager::kDefaultLoadFrames, 1}, Case{40, 2}, Case{50, 2}, Case{150, 2}}) {
    StartUp();
    // Registered after the start and before Play, so that the load Play triggers takes this case's
    // number of frames.
    SceneManager::RegisterScene(BattleScene::kName, [this] { BattleScene::Build(*world, *content); }, c.loadFrames);
    int fadeOuts = 0;
    bool countdownBeforeClear = false;
    const Event::Token token = DimmBehaviour::fadedOut.Subscribe([&] { ++fadeOuts; });
    Click(*flow().PlayButton);
    // Runs for a fixed time rather than until the level is ready, so that a surplus fade-out
    // coming late is counted too. The longest load takes 5 of these 12 seconds.
    for (int i = 0; i < static_cast<int>(12.0f / kStep); ++i) {
      Frames(1);
      const GameplayManager* gm = GameplayManager::Instance;
      // The countdown must not become active while the loading screen or the black of a fade still
      // hides the battle.
      if (gm && gm->CountdownObj && gm->CountdownObj->activeSelf() && (GameManager::loadingScreenActive || GameManager::fadedOut))
        countdownBeforeClear = true;
    }
    EXPECT_EQ(fadeOuts, c.fadeOuts) << c.loadFrames;
    EXPECT_TRUE(LevelReady()) << c.loadFrames;
    EXPECT_FALSE(GameManager::fadedOut) << c.loadFrames;
    EXPECT_FALSE(GameManager::loadingScreenActive) << c.loadFrames;
    EXPECT_FALSE(countdownBeforeClear) << c.loadFrames;
    EXPECT_TRUE(AudioManager::Instance->isInGame) << c.loadFrames;
    // The handler refers to this case's local counter, which is gone once the loop body ends.
    DimmBehaviour::fadedOut.Unsubscribe(token);
    world.reset();
  }
}

TEST_F(GameManagerTest, TheMainMenuSceneLoadsBehindTheLoadingScreen) {
  WriteProfile([](Profile& p) { p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true; });
  StartUp();
  PlayAndSettle();
  // The scene builds a single named object, so finding "Castle" later proves that the load really
  // ran this builder. Five frames of loading leave time to see the bar.
  SceneManager::RegisterScene(GameManager::kMainMenuScene, [this] { world->CreateObject("Castle"); }, 5);
  flow().LoadMainMenu();
  EXPECT_TRUE(GameManager::loadingScreenActive);
  EXPECT_TRUE(Shown(LoadingScreen::Instance->LoadingBar));
  ASSERT_TRUE(RunUntil([] { return SceneManager::IsLoaded(GameManager::kMainMenuScene); }, 2.0f));
  EXPECT_TRUE(GameManager::loadingScreenActive) << "the scene shows before the fade";
  ASSERT_TRUE(RunUntil([] { return !GameManager::loadingScreenActive && !GameManager::fadedOut; }, 5.0f));
  EXPECT_NE(world->Find("Castle"), nullptr);
  EXPECT_TRUE(MenuShown());
}

TEST_F(GameManagerTest, DebugWritesOnlyToAnActiveLabel) {
  StartUp();
  Text& label = *flow().debugText;
  label.text = "before";
  // The first half of the test means something only if the label starts out inactive.
  ASSERT_FALSE(label.gameObject().activeInHierarchy());
  flow().Debug("Tower selected");
  EXPECT_EQ(label.text, "before");
  // The same message is sent again, so the label's state is the only difference between the two
  // calls.
  label.gameObject().SetActive(true);
  flow().Debug("Tower selected");
  EXPECT_EQ(label.text, "Tower selected");
}

TEST_F(GameManagerTest, StatBarCountersShowTheBalancesAndReportTaps) {
  WriteProfile([](Profile& p) {
    p.Coins = 1234;
    p.Crystals = 56;
    p.Tut1Finished = p.Tut2Finished = p.MenuTutFinished = true;
  });
  StartUp();
  PlayAndSettle();
  GameObject& ui = *flow().MenuContainer;
  EXPECT_EQ(Child(ui, "Coins")->GetComponentInChildren<Text>()->text, "1234");
  EXPECT_EQ(Child(ui, "Crystals")->GetComponentInChildren<Text>()->text, "56");
  analytics.ClearLoggedEvents();
  // The handlers are called directly, without a pointer click, so this covers what they report and
  // not how the counters are wired to them.
  flow().CoinsClicked();
  flow().CrystalsClicked();
  EXPECT_EQ(Events(), (std::vector<std::string>{"stat_bar_coins_click", "stat_bar_crystals_click"}));
}

}  // namespace
