/*
 * Drives a boss with contacts, arrow hits and pointer events, then checks its health, the bar and
 * number that show it, the tower pairs and the end of the battle. Most tests start from a quiet
 * troll put in play by SetUp, while the archery test builds a level of its own. A hit changes
 * Health at once, but the bar follows over frames, so tests read Health directly and step frames
 * before they expect the bar to have settled. Pause, game over and the hovered slot are shared
 * state that the pointer test sets by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/PointerController.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "gameplay/boss/Boss.h"
#include "gameplay/boss/BossFixture.h"
#include "gameplay/boss/BossHealthCounter.h"
#include "gameplay/boss/BossPointerController.h"
#include "gameplay/boss/TrollController.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {


// The quiet troll is in play before a test body runs, so BossAt() and Troll() can be used from the
// first line.
struct BossTest : BossFixture {
  void SetUp() override {
    BossFixture::SetUp();
    PlayQuietTroll();
  }
  // Read from the bar itself and not worked out from Health, so a bar that lags behind or stops
  // short shows up.
  float Fill() const { return BossAt().healthCounter->CapFill->fillAmount; }
  std::string Shown() const { return BossAt().healthCounter->counter->text; }
  // A friendly unit touching the boss: its body and its trigger both report the contact.
  void Touch(Unit& unit, bool collision, bool trigger) {
    // The handlers are called directly, which lets a test choose which of the two contacts arrives
    // and in what order, without having to steer bodies into each other.
    if (collision) {
      Collision2D contact;
      contact.gameObject = &unit.gameObject();
      contact.collider = unit.col.get();
      BossAt().OnCollisionEnter2D(contact);
    }
    if (trigger) BossAt().OnTriggerEnter2D(*unit.col);
  }
};

// The first unit reports three contacts (body, trigger, body again) for one point. The second
// reports its trigger alone, which shows that either kind of contact is enough to cost the point.
TEST_F(BossTest, EachFriendlyUnitCostsExactlyOnePointHoweverManyContactsItMakes) {
  Unit& first = Pacer(true, {0.0f, -3.0f, 0.0f});
  Unit& second = Pacer(true, {0.5f, -3.0f, 0.0f});
  Unit& enemy = Pacer(false, {-0.5f, -3.0f, 0.0f});
  const int start = BossAt().Health;
  Touch(first, true, true);
  Touch(first, true, false);
  EXPECT_EQ(BossAt().Health, start - 1);
  Touch(second, false, true);
  EXPECT_EQ(BossAt().Health, start - 2);
  Touch(enemy, true, true);
  EXPECT_EQ(BossAt().Health, start - 2) << "an enemy unit costs the boss nothing";
}

TEST_F(BossTest, TheLastPointKillsTheBossOnceAndLaterHitsLeaveItAtZero) {
  gm().AddTowerPair(0, BossAt().id);
  // One point left makes the next hit the fatal one. The tower pair was added by hand so that the
  // death has a connection to remove.
  BossAt().Health = 1;
  BossAt().ArrowHit();
  EXPECT_TRUE(BossAt().Dead);
  EXPECT_EQ(BossAt().Health, 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(gm().TowerConnectionExists(0)) << "the towers stop streaming to it";
  EXPECT_FALSE(BossAt().PointerControler->activeSelf()) << "no longer a drop target";
  EXPECT_FALSE(BossAt().col->enabled());
  EXPECT_TRUE(Troll().dead);
  // If a dead boss still counted hits, Health would go to -1 here and the number shown would
  // follow it.
  BossAt().ArrowHit();  // an arrow already in flight
  EXPECT_EQ(BossAt().Health, 0);
  EXPECT_EQ(Shown(), "0");
  // The bar needs these frames to ease down to 0, and a second kill would have had time to play
  // its sound as well.
  Frames(12);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Played("troll fall"), 1) << "killed once";
}

TEST_F(BossTest, AControllerThatIsNoBossBehaviourStillLetsTheBossDie) {
  // The health counter is a component but no boss behaviour, so the boss has nothing to tell about
  // its death. It must still die itself, while the troll stays unaware.
  BossAt().BossController = BossAt().healthCounter.get();
  BossAt().Health = 1;
  BossAt().ArrowHit();
  EXPECT_TRUE(BossAt().Dead);
  EXPECT_FALSE(Troll().dead);
}

// The bar eases toward the new share, halving the gap each frame, and lands on it exactly.
struct FillCase {
  // Value given to StepsForFillUpdate: how many halvings are made before the bar is set to the
  // exact share.
  int steps;
  int frames;
  float expected;  // after one hit of 20, from 1 toward 0.95
};

// Inherits the quiet troll from BossTest and adds the table of steps and frames.
class BossHealthFill : public BossTest, public testing::WithParamInterface<FillCase> {};

TEST_P(BossHealthFill, EasesTowardTheShareAndLandsOnIt) {
  BossAt().healthCounter->StepsForFillUpdate = GetParam().steps;
  // The expected values depend on this: one hit of 20 leaves 19, and 19 / 20 = 0.95.
  ASSERT_EQ(BossAt().StartHealth, 20);
  BossAt().ArrowHit();
  Frames(GetParam().frames);
  EXPECT_NEAR(Fill(), GetParam().expected, 1e-5f);
  EXPECT_EQ(Shown(), "19");
}

// The gap starts at 0.05 and the first halving happens with the hit itself, so 8 steps and no
// frame give 0.95 + 0.025 = 0.975. Three frames later four halvings have left 0.05 / 16 =
// 0.003125, hence 0.953125. Zero steps jump straight to the share.
INSTANTIATE_TEST_SUITE_P(Steps, BossHealthFill,
                         testing::Values(FillCase{0, 0, 0.95f}, FillCase{8, 0, 0.975f}, FillCase{8, 1, 0.9625f},
                                         FillCase{8, 3, 0.953125f}, FillCase{8, 8, 0.95f}, FillCase{2, 2, 0.95f}),
                         [](const auto& test) {
                           // Gives names such as 8StepsAfter3Frames. Test names must be unique
                           // within the suite, so no two cases may share both numbers.
                           return std::to_string(test.param.steps) + "StepsAfter" + std::to_string(test.param.frames) + "Frames";
                         });

// The second and third hits arrive while the bar is still moving. An older ease left running would
// pull the bar back toward 19 or 18 of 20.
TEST_F(BossTest, HitsInQuickSuccessionRestartTheEaseAndEndOnTheLatestShare) {
  BossAt().ArrowHit();
  Frames(2);
  BossAt().ArrowHit();
  Frames(1);
  BossAt().ArrowHit();
  // Counted from the last hit, long enough for one full ease to finish.
  Frames(BossAt().healthCounter->StepsForFillUpdate + 1);
  EXPECT_FLOAT_EQ(Fill(), 17.0f / 20.0f);
}

TEST_F(BossTest, TheBossIsADropTargetOnlyWhileTheBattleRuns) {
  auto* hover = BossAt().PointerControler->GetComponent<BossPointerController>();
  PointerEventData data;
  struct Case {
    bool paused, over, expectHovered;
  };
  // The slot is emptied for each case so that an earlier hover cannot pass for a new one. The
  // running battle comes last on purpose: it leaves the boss in the slot for the exit checks that
  // follow.
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    PointerController::HoveredTower = nullptr;
    gm().paused = c.paused;
    GameplayManager::gameOver = c.over;
    hover->OnPointerEnter(data);
    EXPECT_EQ(PointerController::HoveredTower == &BossAt().gameObject(), c.expectHovered);
  }
  // Leaving while paused changes nothing; leaving while the battle runs clears the slot.
  gm().paused = true;
  hover->OnPointerExit(data);
  EXPECT_TRUE(PointerController::HoveredTower);
  gm().paused = false;
  hover->OnPointerExit(data);
  EXPECT_FALSE(PointerController::HoveredTower);
}

// Here the pair comes from a real deployment, unlike the tests that add it by hand, and it appears
// once a frame has run.
TEST_F(BossTest, DeployingAllUnitsToTheBossPairsTheTowerWithItUntilItDies) {
  Tower& tower = TowerAt(0);
  tower.unitCount = 6;
  tower.DeployAllUnits(BossAt().gameObject());
  Frames(1);
  ASSERT_TRUE(gm().TowerConnectionExists(tower.id));
  EXPECT_EQ(gm().TowersAndTargets.at(tower.id), BossAt().id);
  EXPECT_TRUE(Logged("Added tower pair: 0, " + std::to_string(BossAt().id)));
  BossAt().Health = 1;
  BossAt().ArrowHit();
  // Taken after the kill: a tower that went on streaming would drop below this count within the
  // second. Growth is allowed, hence the at-least check.
  const int left = tower.unitCount;
  Seconds(1.0f);
  EXPECT_FALSE(gm().TowerConnectionExists(tower.id));
  EXPECT_GE(tower.unitCount, left) << "the stream stopped at its next unit";
}

// The player is left with no tower and no soldier in the same moment as the boss dies, so the
// battle could be judged either way. The win must take precedence.
TEST_F(BossTest, TheLastSoldierKillingTheBossWinsEvenWithNoTowerLeft) {
  BossAt().Health = 1;
  Unit& last = Pacer(true, {0.0f, -3.0f, 0.0f});
  // Both friendly lists are emptied, since the manager keeps the tower objects and their Tower
  // components separately.
  gm().FriendlyTowersObj.clear();
  gm().FriendTowersTwr.clear();
  Touch(last, true, false);
  last.Kill();
  ASSERT_TRUE(RunUntil([] { return GameplayManager::gameOver; }, 2.0f));
  ASSERT_TRUE(gm().lastResult.has_value());
  EXPECT_TRUE(*gm().lastResult);
}

TEST_F(BossTest, TheHudShowsTheBossesHealthAndItsFall) {
  auto* hud = GameplayUIController::Instance;
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->bossLevel);
  EXPECT_TRUE(hud->BossHealth->activeSelf());
  EXPECT_FALSE(hud->UnitBar->activeSelf());
  EXPECT_EQ(hud->startHealth, 20);
  // Five hits take 20 to 15, and 15 / 20 = 0.75. The HUD is given 0.7 seconds to catch up before
  // it is read.
  for (int i = 0; i < 5; ++i) BossAt().ArrowHit();
  Seconds(0.7f);
  EXPECT_EQ(hud->BossHealthCounter->text, "15");
  EXPECT_FLOAT_EQ(hud->BossHealthFill->fillAmount, 0.75f);
  EXPECT_FALSE(GameplayManager::gameOver) << "enemy towers or none, the battle goes on while the troll lives";
}

}  // namespace

namespace {

struct BossArcheryTest : BossFixture {};

TEST_F(BossArcheryTest, AFriendlyArcherBesideTheTrollWearsItDownOnePointAnArrow) {
  auto entry = TrollEntry(1);
  // A cooldown longer than the whole test keeps light attacks from repeating while the arrows are
  // counted.
  entry.LightAttackCooldown = 60.0f;
  LevelFile::TowerEntry archer = TowerEntry(Side::Friendly, 2.0f, 3.2f, 5);
  archer.archerLevel = 1;
  PlayLevel(BossLevel({TowerEntry(Side::Friendly, 0.0f, -5.0f, 10), archer}, {entry}));
  TowerAt(1).archerLevel = 1;
  const int start = BossAt().Health;
  // Waits for a drop of at least two, so that a single lucky hit does not count as steady fire.
  ASSERT_TRUE(RunUntil([&] { return BossAt().Health <= start - 2; }, 10.0f)) << "health " << BossAt().Health;
  Seconds(0.5f);  // well inside the bow's two seconds: no arrow in the air now
  // One bow sound stands for one arrow, so the points lost must equal the sounds once the last
  // arrow has landed.
  EXPECT_EQ(start - BossAt().Health, Played("bow")) << "every arrow took exactly one point";
}

}  // namespace
