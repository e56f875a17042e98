/*
 * Exercises the battle manager through a level's life: scaling its container, registering towers,
 * loading, pausing, aiming the drag arrow, paying out at the end, moving on and resetting. Most
 * tests bring up a level or set the manager's fields, call one method, step frames, then read back
 * the manager, the profile and the recorded analytics and publisher calls. Regular levels are
 * numbered from 0 in code but from 1 in event names, and tutorials have negative numbers. The
 * manager's events are static, so a test that subscribes a lambda over its own locals unsubscribes
 * it before returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BattleFixture.h"
#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "gameplay/PointerController.h"
#include "support/CaseName.h"

namespace {

using Side = LevelFile::Side;

// A screen and the scale expected for it; levelScale is the value before the container's own
// factor of 0.7.
struct ScreenCase {
  int width, height;
  ENUM_Device_Type device;
  float levelScale;
};

class ScreenShapeTest : public BattleFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenShapeTest, LevelContainerFollowsTheScreenShape) {
  const ScreenCase c = GetParam();
  Screen::SetSize(c.width, c.height);
  GameManager::DEVICE_TYPE = c.device;
  // The scale has to be worked out again by hand here, since the fixture was set up for a 1080 x
  // 1920 screen before the size and device changed.
  gm().SetLevelContainerScale();
  EXPECT_NEAR(GameplayManager::levelScale, c.levelScale, 1e-4f);
  const Vec3 scale = gm().LevelContainer->transform.localScale;
  // For the tall phone this is 0.820513 * 0.7 = 0.574359. Only x and y shrink; z stays at 1.
  EXPECT_NEAR(scale.x, c.levelScale * 0.7f, 1e-4f);
  EXPECT_NEAR(scale.y, c.levelScale * 0.7f, 1e-4f);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

// The third scale is the screen's width-to-height ratio over that of 1080 x 1920: (1080 / 2340) /
// (1080 / 1920) = 0.461538 / 0.5625 = 0.820513. The tablet is wider than the reference, at 0.75,
// and stays at 1 instead of growing.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(ScreenCase{1080, 1920, ENUM_Device_Type::Phone, 1.0f},
                                           ScreenCase{1536, 2048, ENUM_Device_Type::Tablet, 1.0f},
                                           ScreenCase{1080, 2340, ENUM_Device_Type::Phone, 0.820513f}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

struct GameplayManagerTest : BattleFixture {
  // Friendly, enemy, an obstacle, neutral, enemy: towers numbered in child order, the obstacle skipped.
  LevelFile MixedLevel() {
    LevelFile level = Level({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), TowerEntry(Side::Enemy, 0.0f, 5.0f, 10),
                             TowerEntry(Side::Neutral, -2.5f, 0.0f, 3), TowerEntry(Side::Enemy, 2.5f, 2.0f, 4)});
    // Obstacles have a list of their own; in the built level this one is child 4, after the four
    // towers.
    level.obstacles.push_back({2.0f, -2.0f});
    return level;
  }
  // The event itself, or its first-run funnel step ("ftu_step_3_" + name): tutorial events are only
  // reported in the funnel.
  bool Event(const std::string& name) const {
    for (const std::string& e : AnalyticsEvents())
      if (e == name || (e.starts_with("ftu_step_") && e.ends_with("_" + name))) return true;
    return false;
  }
  // Returns a copy of star list 1, 2 or 3, so a result already taken does not follow later changes
  // to the profile.
  std::vector<bool> Stars(int list) const {
    const auto& stars = list == 1 ? resources->Star1InLevels() : list == 2 ? resources->Star2InLevels() : resources->Star3InLevels();
    return *stars;
  }
};

TEST_F(GameplayManagerTest, TowersAreNumberedInChildOrderAndRegisteredBySide) {
  PlayLevel(MixedLevel());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TowerAt(i).id, i);
  // The static counter holds the next free number: after towers 0 to 3 it stands at 4.
  EXPECT_EQ(Tower::towerId, 4);
  ASSERT_EQ(gm().FriendlyTowersObj.size(), 1u);
  EXPECT_EQ(gm().FriendlyTowersObj[0].get(), Level().GetChild(0));
  EXPECT_EQ(gm().FriendTowersTwr[0].get(), &TowerAt(0));
  ASSERT_EQ(gm().EnemyTowersObj.size(), 2u);
  EXPECT_EQ(gm().EnemyTowersObj[0].get(), Level().GetChild(1));
  EXPECT_EQ(gm().EnemyTowersObj[1].get(), Level().GetChild(3));
  // The object list and the component list share their indexes: entry 1 of both enemy lists is
  // child 3.
  EXPECT_EQ(gm().EnemyTowersTwr[1].get(), &TowerAt(3));
  ASSERT_EQ(gm().NeutralTowersObj.size(), 1u);
  EXPECT_EQ(gm().NeutralTowersObj[0].get(), Level().GetChild(2));
  ASSERT_EQ(gm().WallsObj.size(), 1u);
  EXPECT_EQ(gm().WallsObj[0].get(), Level().GetChild(4));
  EXPECT_TRUE(gm().grid);
  EXPECT_TRUE(TowerAt(0).isFriendly);
  EXPECT_TRUE(TowerAt(1).isEnemy);
  // A neutral tower has no flag of its own; it is the one with neither side's flag set.
  EXPECT_FALSE(TowerAt(2).isFriendly || TowerAt(2).isEnemy);
}

TEST_F(GameplayManagerTest, LoadingALevelLogsItsEventsAndUnpausesAfterTheCountdown) {
  gm().LoadLevel(2);
  // Three frames are enough for the level to be ready while the countdown still holds the battle
  // paused.
  Frames(3);
  EXPECT_TRUE(gm().paused);
  EXPECT_TRUE(gm().LevelReady);
  EXPECT_FALSE(GameplayManager::gameOver);
  RunUntilUnpaused();
  EXPECT_EQ(gm().levelNo, 2);
  EXPECT_FALSE(gm().tutorialLevel);
  EXPECT_TRUE(Event("lv_3_load_imp"));
  EXPECT_EQ(publisher.calls().front(), "game_started 2");
  EXPECT_TRUE(Logged("pause"));
  EXPECT_TRUE(Logged("unpause"));
  EXPECT_EQ(gm().LevelContainer->GetChild(0), gm().levelInst.get());
  // Counting the active decorations as well as checking index 2 catches one left on from another
  // level.
  int active = 0;
  for (const auto& d : gm().levelDecorations) active += d->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(gm().levelDecorations[2]->activeSelf());
}

TEST_F(GameplayManagerTest, TutorialStaysPausedAfterItsCountdownWithItsOwnNumbers) {
  gm().LoadTutorial(1);
  // RunUntilUnpaused cannot be used here, because a tutorial stays paused; its start event marks
  // the end of the countdown instead.
  ASSERT_TRUE(RunUntil([this] { return Event("lv_tut_1_start_imp"); }, 30.0f));
  EXPECT_TRUE(gm().paused);
  EXPECT_TRUE(gm().tutorialLevel);
  // A tutorial's number is its index minus the count of tutorials, so the last one is -1 and none
  // meets the regular levels, which start at 0. The reset test below expects -2 for index 1, which
  // means three tutorials.
  EXPECT_EQ(gm().levelNo, 1 - static_cast<int>(gm().tutorialLevelsPhone.size()));
  EXPECT_EQ(gm().BarracsLevel, 1);
  EXPECT_EQ(gm().ArcherLevel, 1);
  EXPECT_TRUE(Event("lv_tut_1_load_imp"));
  EXPECT_EQ(publisher.calls().front(), "game_started tutorial");
}

// One end of a battle: the profile before it, the result, and what must be paid, stored and
// reported.
struct RewardCase {
  const char* title;
  int levelNo;  // negative: a tutorial level
  int levelReached;
  int starEntries;  // entries in each star list before the battle
  bool alreadyWon;  // the level's stars are already true
  bool win;
  int coins;  // paid
  int levelReachedAfter;
  int starEntriesAfter;
  const char* event;
  const char* finished;  // the publisher's game-finished call
};

// Coins are paid for a win whose stars were not yet held, so the replay pays 0. The level reached
// becomes levelNo + 1 but never drops: winning level 1 with 6 reached leaves 6. Star lists grow
// just far enough to hold the won level, so level 5 on a list of 1 entry makes 6. A tutorial win
// pays coins but leaves the lists and the level reached alone.
const RewardCase kRewards[] = {
    {"first win of level 4", 4, 4, 4, false, true, 150, 5, 5, "lv_5_win_imp", "game_finished true 3 5"},
    {"replay of level 4", 4, 5, 5, true, true, 0, 5, 5, "lv_5_win_imp", "game_finished true 3 5"},
    {"win of an older level", 1, 6, 6, false, true, 150, 6, 6, "lv_2_win_imp", "game_finished true 3 2"},
    // A level started past the end of the lists (from the command line, on a new profile).
    {"first win of level 6 on a new profile", 5, 0, 1, false, true, 150, 6, 6, "lv_6_win_imp", "game_finished true 3 6"},
    {"tutorial win", -2, 0, 1, false, true, 150, 0, 1, "lv_tut_win_imp", "game_finished true 3 tutorial"},
    {"loss of level 4", 4, 4, 4, false, false, 0, 4, 4, "lv_5_lose_imp", "game_finished false 3 5"},
    {"tutorial loss", -3, 0, 1, false, false, 0, 0, 1, "lv_tut_lose_imp", "game_finished false 3 tutorial"},
};

class GameOverTest : public GameplayManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameOverTest, PaysStarsAndCoinsAndSaves) {
  const RewardCase c = GetParam();
  resources->SetLevelReached(c.levelReached);
  // The getters hand out pointers, so assigning through them changes the lists that GameOver will
  // read.
  for (auto list : {resources->Star1InLevels(), resources->Star2InLevels(), resources->Star3InLevels()})
    list->assign(static_cast<std::size_t>(c.starEntries), false);
  if (c.alreadyWon)
    for (auto list : {resources->Star1InLevels(), resources->Star2InLevels(), resources->Star3InLevels()})
      list->at(static_cast<std::size_t>(c.levelNo)) = true;
  const int coinsBefore = resources->Coins();
  gm().levelNo = c.levelNo;
  int levelEnds = 0;
  const auto token = GameplayManager::_levelEnd.Subscribe([&] { ++levelEnds; });

  gm().GameOver(c.win);
  // No frame has run yet: the event is raised and the flags are set inside the GameOver call
  // itself.
  EXPECT_EQ(levelEnds, 1);
  EXPECT_TRUE(GameplayManager::gameOver);
  EXPECT_FALSE(gm().LevelReady);
  EXPECT_TRUE(gm().paused);
  Frames(3);
  EXPECT_EQ(resources->Coins(), coinsBefore + c.coins);
  EXPECT_EQ(resources->LevelReached(), c.levelReachedAfter);
  for (int list = 1; list <= 3; ++list) {
    const auto stars = Stars(list);
    EXPECT_EQ(stars.size(), static_cast<std::size_t>(c.starEntriesAfter)) << "star list " << list;
    // The count matters for losses and tutorials, which must not add a star anywhere: it stays at
    // 0, or at 1 if the level had been won before.
    const std::size_t won = static_cast<std::size_t>(std::count(stars.begin(), stars.end(), true));
    if (c.win && c.levelNo >= 0) {
      EXPECT_TRUE(stars.at(static_cast<std::size_t>(c.levelNo))) << "star list " << list;
    } else {
      EXPECT_EQ(won, c.alreadyWon ? 1u : 0u) << "star list " << list;
    }
  }
  // The saved profile holds what the battle paid, and reads back as it is: nothing to mend at the next
  // start, so no level is locked again.
  ASSERT_TRUE(LocalSave::Exists());
  EXPECT_EQ(XmlLoader::profile()->Coins, coinsBefore + c.coins);
  // The check runs on a clone so that any mending it did would not touch the loaded profile; an
  // empty list means it found nothing to change.
  Profile saved = XmlLoader::profile()->Clone();
  EXPECT_EQ(saved.ClampImpossibleValues(), std::vector<std::string>{});
  EXPECT_EQ(Played(c.win ? "win" : "lose"), 1);
  EXPECT_TRUE(Event(c.event)) << c.title;
  EXPECT_EQ(publisher.calls().back(), c.finished);
  GameplayManager::_levelEnd.Unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(Rewards, GameOverTest, ::testing::ValuesIn(kRewards),
                         [](const auto& test) { return CaseName(test.param.title); });

TEST_F(GameplayManagerTest, DragArrowRunsFromItsTowerToTheFingerAndHidesOverItsOwnTower) {
  PlayLevel(MixedLevel());
  const Vec3 start = TowerAt(0).transform().position();
  const Vec3 finger = start + Vec3{1.0f, 2.0f, 0.0f};
  // Touches are given in screen pixels, so the wanted world position is projected through the
  // camera first.
  const Vec3 screen = Camera::main()->WorldToScreenPoint(finger);
  world->pointer().SetTouch(0, {screen.x, screen.y}, true);
  gm().ShowArrow(TowerAt(0));
  Frames(1);
  ASSERT_TRUE(gm().arrowActive);
  EXPECT_TRUE(gm().TowerArrow->activeSelf());
  const Vec3 head = gm().TowerArrow->transform.position();
  EXPECT_NEAR(head.x, finger.x, 1e-3f);
  EXPECT_NEAR(head.y, finger.y, 1e-3f);
  // For the offset (1, 2) the direction is 63.43 degrees, and the expected rotation is -26.57. The
  // 90 is taken off because the arrow points straight up at rotation 0.
  EXPECT_NEAR(gm().TowerArrow->transform.rotation(), std::atan2(2.0f, 1.0f) * 57.29578f - 90.0f, 1e-2f);
  const float d = std::sqrt(5.0f);
  // The tower and the finger are sqrt(5) = 2.236 apart; 0.4244 comes off before scaling, leaving
  // 1.8117 for the shaft. Only its length follows the distance, and its width keeps
  // arrowShaftScaleX.
  EXPECT_NEAR(gm().arrowShaftScaleY, (d - 0.4244f) / gm().towerDistToScale1, 1e-3f);
  EXPECT_FLOAT_EQ(gm().TowerArrowShaft->transform.localScale.x, gm().arrowShaftScaleX);

  // Over another tower the arrow ends on that tower; back over its own tower it hides.
  PointerController::HoveredTower = Level().GetChild(1);
  // The touch has not moved, so the head changes place through HoveredTower alone, which takes
  // precedence over the finger.
  Frames(1);
  EXPECT_NEAR(gm().TowerArrow->transform.position().y, TowerAt(1).transform().position().y, 1e-4f);
  EXPECT_TRUE(gm().arrowActive);
  PointerController::HoveredTower = Level().GetChild(0);
  Frames(1);
  EXPECT_FALSE(gm().arrowActive);
  EXPECT_FALSE(gm().TowerArrow->activeSelf());
  world->pointer().SetTouch(0, {screen.x, screen.y}, false);
}

TEST_F(GameplayManagerTest, NextLevelClearsTheOldOneWithItsUnitsAndLoadsTheFollowingNumber) {
  PlayShippedLevel(0);
  // A Ref turns false once its object is destroyed, so the old level can be watched past its end,
  // where a raw pointer would dangle.
  Ref<GameObject> oldLevel = gm().levelInst;
  SpawnUnit(true, {0.0f, 0.0f, 0.0f}, {});
  gm().LoadNextLevel();
  EXPECT_FALSE(gm().LevelReady);
  // The tower lists must be empty as soon as the call returns, before the next frame, or they
  // would still name towers of the level being removed.
  EXPECT_TRUE(gm().FriendlyTowersObj.empty() && gm().EnemyTowersObj.empty() && gm().NeutralTowersObj.empty());
  EXPECT_TRUE(Event("lv_1_next_click")) << "named after the level just played";
  EXPECT_TRUE(Event("lv_2_load_imp"));
  Frames(1);
  EXPECT_FALSE(oldLevel);
  EXPECT_TRUE(Units().empty());
  RunUntilUnpaused();
  EXPECT_EQ(gm().levelNo, 1);
  EXPECT_EQ(gm().LevelContainer->childCount(), 1);
  EXPECT_EQ(TowerAt(0).id, 0) << "the numbering starts over";
}

TEST_F(GameplayManagerTest, PauseListenersRunBeforeTheFlagChanges) {
  std::vector<std::string> heard;
  // Each listener writes down the flag as it finds it, so the recorded words show whether the
  // event came before or after the change. No level is loaded, and the flag starts out false.
  const auto p = GameplayManager::_pause.Subscribe([&] { heard.push_back(gm().paused ? "pause, paused" : "pause, running"); });
  const auto u = GameplayManager::_unpause.Subscribe([&] { heard.push_back(gm().paused ? "unpause, paused" : "unpause, running"); });
  gm().Pause(true);
  EXPECT_TRUE(gm().paused);
  gm().Unpause(true);
  EXPECT_FALSE(gm().paused);
  gm().Pause(false);  // without raising the events
  EXPECT_TRUE(gm().paused);
  // Two entries for three calls: the last Pause changed the flag without reaching the listeners.
  EXPECT_EQ(heard, (std::vector<std::string>{"pause, running", "unpause, paused"}));
  EXPECT_TRUE(Logged("pause"));
  EXPECT_TRUE(Logged("unpause"));
  GameplayManager::_pause.Unsubscribe(p);
  GameplayManager::_unpause.Unsubscribe(u);
}

TEST_F(GameplayManagerTest, ResettingATutorialReloadsThatTutorial) {
  gm().LoadTutorial(1);
  ASSERT_TRUE(RunUntil([this] { return Event("lv_tut_1_start_imp"); }, 30.0f));
  ASSERT_EQ(gm().levelNo, -2);
  // Kept only to compare addresses; the object is gone by then and must not be read through it.
  const GameObject* before = gm().levelInst.get();
  int resets = 0;
  const auto token = GameplayManager::_resetLevel.Subscribe([&] { ++resets; });
  gm().ResetLevel();
  gm().ResetLevel();  // a second request while the first runs does nothing
  EXPECT_TRUE(gm().resetting);
  ASSERT_TRUE(RunUntil([this] { return gm().LevelReady; }, 5.0f));
  Frames(2);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(gm().levelNo, -2) << "the second tutorial again, not the first";
  EXPECT_NE(gm().levelInst.get(), before);
  EXPECT_EQ(gm().LevelContainer->childCount(), 1);
  // Event numbers are levelNo + 1, also for this one: -2 + 1 = -1.
  EXPECT_TRUE(Event("lv_-1_reset_click")) << "the tutorial's own number, minus sign and all";
  // The guard against repeated requests must come down again shortly after the reload, or every
  // later reset would be ignored.
  Seconds(0.6f);
  EXPECT_FALSE(gm().resetting);
  GameplayManager::_resetLevel.Unsubscribe(token);
}

TEST_F(GameplayManagerTest, RetryOfARegularLevelReloadsItAndLogsRetry) {
  PlayShippedLevel(1);
  // This static flag makes the next reset report itself as a retry. ResetLevel clears it before
  // returning, so it cannot colour a later reset.
  GameManager::retryLevel = true;
  gm().ResetLevel();
  EXPECT_FALSE(GameManager::retryLevel);
  RunUntilUnpaused();
  EXPECT_EQ(gm().levelNo, 1);
  EXPECT_TRUE(Event("lv_2_retry_click"));
  // The old level went with the reset: only the new instance is left in the container.
  EXPECT_EQ(gm().LevelContainer->childCount(), 1);
  // This holds only if the reload started numbering from 0 again; a counter that carried on would
  // also include the towers of the first load.
  EXPECT_EQ(Tower::towerId, static_cast<int>(gm().FriendlyTowersObj.size() + gm().EnemyTowersObj.size() +
                                             gm().NeutralTowersObj.size()));
}

}  // namespace
