/*
 * Drives the upgrade wheels of real towers in a battle made in code, and checks what a purchase
 * costs, changes and shows. Play loads the level and then sets the castle caps, which bound how
 * far a tower can be upgraded. OpenWheel waits until the wheel has stopped moving, and Tap calls
 * the click handler of a button directly, with no pointer involved. The purchase tests write
 * unitCount just before the tap, so the price check meets an exact number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "gameplay/Archer.h"
#include "gameplay/Arrow.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/UpgradeArcher.h"
#include "gameplay/UpgradeTower.h"
#include "menu_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

using Side = LevelFile::Side;

// Two friendly towers and an idle enemy one; the castle's caps are set by each test.
struct TowerUpgradesTest : BattleFixture {
  void Play(int barracks, int archerTower) {
    LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 0.0f, 6.5f, 5);
    // An enemy that sent units could change the garrison counts these tests compare.
    enemy.canAttack = false;
    PlayLevel(Level({TowerEntry(Side::Friendly, -2.0f, -4.0f, 0), TowerEntry(Side::Friendly, 2.0f, -4.0f, 0), enemy}));
    // The caps go on the manager once the level is running, and before a test opens a wheel.
    gm().BarracsLevel = barracks;
    gm().ArcherLevel = archerTower;
  }
  Tower& First() const { return TowerAt(0); }
  Tower& Second() const { return TowerAt(1); }

  void Tap(const Ref<GameObject>& button) {
    // A button carries one handler or the other, so both kinds are looked up and the missing one
    // is skipped.
    if (auto* t = button->GetComponent<UpgradeTower>()) t->OnClick();
    if (auto* a = button->GetComponent<UpgradeArcher>()) a->OnClick();
  }
  void OpenWheel(Tower& tower) {
    tower.OpenUpgradeWheel();
    // Long enough for the wheel to finish moving and release UILocked, as the two-wheel test below
    // checks.
    Seconds(0.35f);
  }
  static bool Glowing(const Ref<GameObject>& button) { return button->GetComponent<Animator>()->IsInState("Glow"); }
};

TEST_F(TowerUpgradesTest, FromExactlyTheCostTheTowerRisesALevelRestartsProductionAndASecondTapGlowsRed) {
  Play(1, 0);
  Tower& tower = First();
  OpenWheel(tower);
  ASSERT_TRUE(tower.TowerUpgradeButton->activeSelf());
  EXPECT_EQ(tower.towerCost->text, std::to_string(gm().costs.tw1Cost));

  // Exactly the price: the purchase must go through and leave 0, which a strict "more than"
  // comparison would refuse.
  tower.unitCount = gm().costs.tw1Cost;
  Tap(tower.TowerUpgradeButton);
  EXPECT_EQ(tower.towerLevel, 1);
  EXPECT_EQ(tower.unitCount, 0);
  EXPECT_EQ(Played("tower upgrade"), 1);
  EXPECT_FLOAT_EQ(tower.genRate, 0.6f);
  EXPECT_EQ(tower.Capacity(), 30);
  const double tapped = Time::time;
  // At a genRate of 0.6 the first unit is due 0.6 s after the tap. Progress left over from the old
  // rate would bring it sooner.
  ASSERT_TRUE(RunUntil([&] { return tower.unitCount == 1; }, 1.0f));
  EXPECT_NEAR(Time::time - tapped, 0.6, 0.1) << "production starts over at the new rate";
  ASSERT_TRUE(RunUntil([&] { return !tower.upgradeWheelOpen; }, 0.5f)) << "a purchase closes the wheel";
  EXPECT_TRUE(tower.tower1->activeSelf());

  Frames(10);
  OpenWheel(tower);
  // The tower is now at level 1 with a barracks cap of 1, so the cap alone blocks the button.
  EXPECT_TRUE(tower.TowerUpgradeButton->GetComponent<Animator>()->GetBool("Unavailable"));
  Tap(tower.TowerUpgradeButton);
  EXPECT_EQ(tower.towerLevel, 1) << "at the cap";
  EXPECT_EQ(Played("tower upgrade unavailable"), 1);
  // The glow is an animator state, so a frame has to pass between the tap and the check.
  Frames(1);
  EXPECT_TRUE(Glowing(tower.TowerUpgradeButton));
}

TEST_F(TowerUpgradesTest, AnUnaffordableUpgradeGlowsRedAndCostsNothing) {
  Play(2, 2);
  Tower& tower = First();
  OpenWheel(tower);
  // One unit short, with a cap of 2 leaving room, so only the price can refuse. No frame runs
  // before the tap, so production cannot supply the missing unit.
  tower.unitCount = gm().costs.arc1Cost - 1;
  Tap(tower.ArcherUpgradeButton);
  EXPECT_EQ(tower.archerLevel, 0);
  EXPECT_EQ(tower.unitCount, gm().costs.arc1Cost - 1);
  EXPECT_EQ(Played("tower upgrade unavailable"), 1);
  Frames(1);
  EXPECT_TRUE(Glowing(tower.ArcherUpgradeButton));
}

struct WheelCase {
  const char* name;
  int barracks;
  int towerLevel;
  bool buttonShown;
  bool priced;  // tw1Cost or tw2Cost shown, "Unavailable" clear
};

struct TowerButtonTest : TowerUpgradesTest, ::testing::WithParamInterface<WheelCase> {};

TEST_P(TowerButtonTest, TheTowerButtonFollowsTheBarracks) {
  const WheelCase& c = GetParam();
  Play(c.barracks, 0);
  Tower& tower = First();
  // The level is written directly instead of bought, and before the wheel opens, since the button
  // and texts are checked right after opening.
  tower.towerLevel = c.towerLevel;
  OpenWheel(tower);
  EXPECT_EQ(tower.TowerUpgradeButton->activeSelf(), c.buttonShown);
  EXPECT_FALSE(tower.ArcherUpgradeButton->activeSelf()) << "archer tower at 0";
  EXPECT_EQ(tower.archerCost->text, "");
  const std::string price = std::to_string(c.towerLevel == 0 ? gm().costs.tw1Cost : gm().costs.tw2Cost);
  EXPECT_EQ(tower.towerCost->text, c.priced ? price : "");
  if (c.buttonShown) {
    EXPECT_EQ(tower.TowerUpgradeButton->GetComponent<Animator>()->GetBool("Unavailable"), !c.priced);
  }
  EXPECT_EQ(tower.mageCost->text, std::to_string(gm().costs.sh1Cost)) << "shield level 0";
}

// A barracks of 0 hides the button. Otherwise a price shows while towerLevel is below the cap: 0
// under 1 gives tw1Cost, 1 under 2 gives tw2Cost, and 1 at 1 gives an empty text.
INSTANTIATE_TEST_SUITE_P(Castle, TowerButtonTest,
                         ::testing::Values(WheelCase{"BarracksZeroHidesIt", 0, 0, false, false},
                                           WheelCase{"LevelZeroUnderCapOne", 1, 0, true, true},
                                           WheelCase{"LevelOneAtCapOne", 1, 1, true, false},
                                           WheelCase{"LevelOneUnderCapTwo", 2, 1, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TowerUpgradesTest, AnArcherBoughtShootsAbout0_6sAfterTheTap) {
  Play(0, 1);
  Tower& tower = First();
  // A soldier pacing where the new range will reach.
  const Vec3 at = tower.Archer->transform().position() + Vec3{0.6f, 0.0f, 0.0f};
  std::vector<Vec3> path;
  // Alternating nodes keep the soldier walking almost on the spot, so it stays a target for the
  // whole wait.
  for (int i = 0; i < 200; ++i) path.push_back(at + Vec3{i % 2 ? 0.04f : 0.0f, 0.0f, 0.0f});
  SpawnUnit(false, at, path);
  OpenWheel(tower);
  tower.unitCount = gm().costs.arc1Cost;
  Tap(tower.ArcherUpgradeButton);
  const double tapped = Time::time;
  EXPECT_EQ(tower.archerLevel, 1);
  ASSERT_TRUE(RunUntil([&] {
    for (GameObject* child : gm().LevelContainer->children())
      if (child->GetComponent<Arrow>()) return true;
    return false;
  }, 2.0f));
  EXPECT_GE(Time::time - tapped, 0.6 - 1e-4) << "wheel closing 0.3 s, then 0.3 s to the new range";
  // Four frames of slack at 30 a second, so the first arrow must appear within about 0.73 s.
  EXPECT_LE(Time::time - tapped, 0.6 + 4.0 / 30.0);
  EXPECT_TRUE(tower.archer1->activeSelf());
}

TEST_F(TowerUpgradesTest, OpeningOneWheelClosesTheOtherAndNoWheelOpensWhileOneIsMoving) {
  Play(1, 1);
  First().OpenUpgradeWheel();
  EXPECT_TRUE(UIManager::UILocked);
  // The refused call is dropped, not queued: the second wheel needs a fresh call once the lock is
  // gone.
  Second().OpenUpgradeWheel();
  EXPECT_FALSE(Second().upgradeWheelOpen) << "locked while the first one opens";
  Seconds(0.35f);
  EXPECT_FALSE(UIManager::UILocked);
  ASSERT_TRUE(First().UpgradeWheel->activeSelf());

  Second().OpenUpgradeWheel();
  EXPECT_TRUE(Second().upgradeWheelOpen);
  // One wait covers both movements, the first wheel closing and the second one opening.
  Seconds(0.35f);
  EXPECT_FALSE(First().upgradeWheelOpen);
  EXPECT_FALSE(First().UpgradeWheel->activeSelf());
  EXPECT_TRUE(Second().UpgradeWheel->activeSelf());
  EXPECT_TRUE(Second().anim->GetBool("Open"));
  EXPECT_FALSE(First().anim->GetBool("Open"));
}

}  // namespace
