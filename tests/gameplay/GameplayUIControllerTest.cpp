/*
 * Checks the battle's display: the repeated recount of both sides, which sets the counters and the
 * bar and ends the battle when a side has nothing left, and the pause and settings buttons. Load
 * leaves the battle in its countdown, where garrisons do not grow, so exact numbers can be
 * compared; Play goes on to the running battle. The recount follows game time and stops after the
 * battle's end, while a reset in progress holds back only the verdict.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/InputBattleFixture.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "menu_ui/UIManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Side = LevelFile::Side;

class GameplayUIControllerTest : public InputBattleFixture {
 protected:
  // A soldier standing in the field (the battle is still paused for its countdown, so it stays put).
  void FieldUnit(bool friendly, Vec3 at) {
    // The unit goes into the container that the recount reads, under the prefab of its side.
    GameObject* o = world->Instantiate(friendly ? gm().FriendUnit : gm().EnemyUnit, gm().UnitContainer.get(), at);
    Frames(1);  // its first frame, then a path: a unit without one is cleared away as stuck
    o->GetComponent<Unit>()->StartFollowPath({at, at + Vec3{0.0f, -0.05f, 0.0f}});
  }

  Vec2 CentreOf(const char* objectName) const {
    GameObject* o = world->Find(objectName);
    EXPECT_NE(o, nullptr) << objectName;
    // A name that is not found fails the expectation above and yields the zero point, so the test
    // goes on without reading through null.
    return o ? RectTransform::Of(*o).ScreenRect().center() : Vec2{};
  }
};

// The end check runs on the recount during the countdown too, so each layout is judged before any
// tower produces a unit.
TEST_F(GameplayUIControllerTest, RecountShowsTheBalanceAndEndsTheBattleWhenOneSideHasNothing) {
  struct Case {
    const char* name;
    std::vector<LevelFile::TowerEntry> towers;
    int friendlyInField, enemyInField;
    bool resetting;
    // Empty and false are different outcomes: no verdict yet, and a defeat.
    std::optional<bool> result;  // none: the battle goes on
    int friends, enemies;
    // The friendly share of all counted units: 4 and 1 give 4 / 5 = 0.8, 1 and 3 give 1 / 4 =
    // 0.25. With none on either side there is no share to compute, and the bar stands in the
    // middle at 0.5.
    float fill;
  };
  const auto F = [](int units) { return Entry(Side::Friendly, 0.0f, -4.6f, units); };
  const auto E = [](int units) { return Entry(Side::Enemy, 0.0f, 4.6f, units); };
  // Neutral garrisons count for neither side: 4 friendly units beside a neutral 3 still fill the
  // whole bar.
  const auto N = [](int units) { return Entry(Side::Neutral, -3.0f, 0.0f, units); };
  const std::vector<Case> cases = {
      {"a friendly tower without units prevents defeat", {F(0), E(5)}, 0, 0, false, std::nullopt, 0, 5, 0.0f},
      {"no friendly tower and no friendly unit is a defeat", {E(5), N(3)}, 0, 0, false, false, 0, 5, 0.0f},
      {"both sides empty is a defeat: it is checked first", {N(3)}, 0, 0, false, false, 0, 0, 0.5f},
      {"no enemy tower and no enemy unit is a victory", {F(4), N(3)}, 0, 0, false, true, 4, 0, 1.0f},
      {"an enemy soldier still walking keeps the battle on", {F(4)}, 0, 1, false, std::nullopt, 4, 1, 0.8f},
      {"a friendly soldier still walking keeps the battle on", {E(3)}, 1, 0, false, std::nullopt, 1, 3, 0.25f},
      {"no end while the level is resetting", {E(5)}, 0, 0, true, std::nullopt, 0, 5, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one test body, so the fixture is taken down and built again by hand to give
    // each a fresh world. The framework's own SetUp and TearDown surround the loop, which keeps
    // the calls paired.
    TearDown();
    SetUp();
    Load(c.towers);
    // The flag has to be up before the first recount, which could otherwise end the battle at
    // once.
    gm().resetting = c.resetting;
    for (int i = 0; i < c.friendlyInField; ++i) FieldUnit(true, {2.0f, -1.0f, 0.0f});
    for (int i = 0; i < c.enemyInField; ++i) FieldUnit(false, {2.0f, 1.0f, 0.0f});
    Seconds(1.0f);  // three recounts
    EXPECT_EQ(gm().lastResult, c.result);
    EXPECT_EQ(GameplayManager::gameOver, c.result.has_value());
    EXPECT_EQ(hud().friends, c.friends);
    EXPECT_EQ(hud().enemies, c.enemies);
    EXPECT_EQ(hud().friendCounter->text, std::to_string(c.friends));
    EXPECT_EQ(hud().enemyCounter->text, std::to_string(c.enemies));
    EXPECT_FLOAT_EQ(hud().UnitBarFill->fillAmount, c.fill);
  }
}

TEST_F(GameplayUIControllerTest, TheEndCheckWaitsForTheResetToFinish) {
  Load({Entry(Side::Enemy, 0.0f, 4.6f, 5)});
  gm().resetting = true;
  // The layout is already a defeat, so only the flag holds the verdict back; once it drops, the
  // next recounts deliver it.
  Seconds(1.0f);
  EXPECT_FALSE(GameplayManager::gameOver);
  gm().resetting = false;
  Seconds(1.0f);
  EXPECT_EQ(gm().lastResult, std::optional<bool>(false));
}

TEST_F(GameplayUIControllerTest, NoRecountWhileGameTimeStandsStill) {
  Load({Entry(Side::Friendly, 0.0f, -4.6f, 0), Entry(Side::Enemy, 0.0f, 4.6f, 5)});
  // Long enough for a recount, which shows that the empty friendly tower alone keeps the battle
  // going.
  Seconds(0.5f);
  ASSERT_FALSE(GameplayManager::gameOver);
  // Frames still run at scale 0, but game time does not advance, so the recount never comes due.
  Time::timeScale = 0.0f;
  // The player's last tower gone: the next recount would be a defeat.
  gm().FriendlyTowersObj.clear();
  // The object and component lists describe the same towers, so both are emptied together.
  gm().FriendTowersTwr.clear();
  Seconds(2.0f);
  EXPECT_FALSE(GameplayManager::gameOver);
  // With time moving again the defeat arrives, so the recount was held up and not lost.
  Time::timeScale = 1.0f;
  Seconds(1.0f);
  EXPECT_EQ(gm().lastResult, std::optional<bool>(false));
}

TEST_F(GameplayUIControllerTest, RecountsStopOnceTheBattleIsOver) {
  Play({Entry(Side::Friendly, 0.0f, -4.6f, 4), Entry(Side::Enemy, 0.0f, 4.6f, 6)});
  int ends = 0;
  const auto token = GameplayManager::_levelEnd.Subscribe([&ends] { ++ends; });
  gm().GameOver(true);
  // Read after GameOver, so a last update made by the ending itself would not count as a
  // difference.
  const std::string shown = hud().friendCounter->text;
  // A state that would end the battle again and change the numbers, were it still counted.
  gm().FriendlyTowersObj.clear();
  gm().FriendTowersTwr.clear();
  TowerAt(1).unitCount = 40;
  Seconds(2.0f);
  GameplayManager::_levelEnd.Unsubscribe(token);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(gm().lastResult, std::optional<bool>(true));
  EXPECT_EQ(hud().friendCounter->text, shown);
  EXPECT_NE(hud().enemyCounter->text, "40");
}

TEST_F(GameplayUIControllerTest, LevelCaptionAndBarFollowTheLevel) {
  Load({Entry(Side::Friendly, 0.0f, -4.6f, 4), Entry(Side::Enemy, 0.0f, 4.6f, 6)});
  EXPECT_TRUE(RunUntil([this] { return !hud().LevelCounter->text.empty(); }, 0.5f));
  // The caption counts from 1, so level 0 reads as 1.
  EXPECT_EQ(hud().LevelCounter->text, "Level: 1");
  EXPECT_TRUE(hud().UnitBar->activeSelf());
  EXPECT_FALSE(hud().BossHealth->activeSelf());
  EXPECT_FALSE(hud().bossLevel);
}

TEST_F(GameplayUIControllerTest, ThePauseButtonPausesTheBattleAndOpensTheSettingsWhoseClosingResumesIt) {
  auto& ui = world->CreateObject("UI").AddComponent<UIManager>();
  Play({Entry(Side::Friendly, 0.0f, -4.6f, 4), Entry(Side::Enemy, 0.0f, 4.6f, 6)});
  ASSERT_FALSE(gm().paused);
  const Vec2 button = CentreOf("PauseButton");
  // Pressing and releasing at the same point makes a click.
  MouseDown(button);
  MouseUp(button);
  EXPECT_TRUE(gm().paused);
  EXPECT_TRUE(ui.settingsOpen);
  // Taken once the battle is paused, so both later comparisons start from the same garrison.
  const int garrison = TowerAt(0).unitCount;
  Seconds(3.0f);
  EXPECT_EQ(TowerAt(0).unitCount, garrison) << "a paused tower went on producing";

  ui.CloseSettings();
  // Closing is given 0.4 s to finish before the window and the paused flag are read.
  Seconds(0.4f);
  EXPECT_FALSE(ui.settingsOpen);
  EXPECT_FALSE(gm().paused);
  Seconds(3.0f);
  EXPECT_GT(TowerAt(0).unitCount, garrison);
}

TEST_F(GameplayUIControllerTest, TheSettingsButtonOpensTheSettings) {
  auto& ui = world->CreateObject("UI").AddComponent<UIManager>();
  Play({Entry(Side::Friendly, 0.0f, -4.6f, 4), Entry(Side::Enemy, 0.0f, 4.6f, 6)});
  const Vec2 settings = CentreOf("SettingsButton");
  MouseDown(settings);
  MouseUp(settings);
  EXPECT_TRUE(ui.settingsOpen);
  // The click must stay with the button and not also select a tower on the field behind it.
  EXPECT_EQ(gm().SelectedTower.get(), nullptr);
}

}  // namespace
