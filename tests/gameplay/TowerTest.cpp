/*
 * Tests the rules of a single tower: producing units, sending half or all of them, taking in
 * arrivals, and the draw order of its sprites. Results are read from the garrison count, the
 * departures recorded by SentBy and the tower's static events. The sending tests stop production
 * first, so the garrison and the units sent always add up to the starting number. Expected counts
 * rest on two clocks, one unit made every 1.2 s and one sent every 0.4 s with the first at once,
 * so a change to either rate means working out the waits again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/TowerRubble.h"
#include "gameplay/Unit.h"
#include "gameplay/UnitCounter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"

namespace {

using Side = LevelFile::Side;

// A friendly tower at the bottom, an idle enemy tower at the top and a neutral tower between them.
struct TowerTest : BattleFixture {
  // Only the enemy's attacks are switched off here. The friendly tower produces from the start, so
  // a test that counts sent units has to stop it first.
  void Play(int friendly, int neutral = 3, int enemy = 5) {
    LevelFile::TowerEntry enemyEntry = TowerEntry(Side::Enemy, 0.0f, 6.0f, enemy);
    enemyEntry.canAttack = false;
    PlayLevel(Level({TowerEntry(Side::Friendly, 0.0f, -6.0f, friendly), TowerEntry(Side::Neutral, 0.0f, 0.0f, neutral),
                     enemyEntry}));
  }
  Tower& Friendly() const { return TowerAt(0); }
  Tower& Neutral() const { return TowerAt(1); }
  Tower& Enemy() const { return TowerAt(2); }

  // A unit dropped onto a tower's entry area: it enters on the next physics step.
  Unit& Visit(Tower& tower, bool friendly, int homeTower = -1) {
    // The default home of -1 matches no tower, so the unit is treated as an arrival. Passing the
    // tower's own id makes it one of that tower's leaving units, which is ignored.
    const Vec3 at = tower.transform().position();
    return SpawnUnit(friendly, at, {at}, homeTower);
  }
};

TEST_F(TowerTest, LevelZeroTowerFillsToItsCapacityAndAReinforcementGoesPastIt) {
  Play(0);
  Tower& tower = Friendly();
  EXPECT_EQ(tower.Capacity(), 20);
  EXPECT_FLOAT_EQ(tower.genRate, 1.2f);
  // Twenty units at 1.2 s each take 24 s, so just before that the last one is still missing.
  Seconds(23.9f);
  EXPECT_EQ(tower.unitCount, 19);
  // The unpause event reaches the tower just before the flag clears, so production begins a frame on.
  Seconds(0.1f + kStep);
  EXPECT_EQ(tower.unitCount, 20) << "24 s of battle";
  Seconds(10.0f);
  EXPECT_EQ(tower.unitCount, 20) << "production stops at the capacity";

  Visit(tower, true);
  Frames(2);
  EXPECT_EQ(tower.unitCount, 21);
  EXPECT_EQ(tower.unitCounter->counter->text, "21");
  Frames(20);
  EXPECT_FLOAT_EQ(tower.unitCounter->CapFill->fillAmount, 1.0f) << "the capacity ring is capped";
  Seconds(10.0f);
  EXPECT_EQ(tower.unitCount, 21) << "production stays idle above the capacity";

  // The count is set by hand, so UpdateUnitCount has to bring the tower in line with it. The two
  // missing units need 2.4 s of production, and the longer wait also shows that it halts at 20
  // again.
  tower.unitCount = 18;
  tower.UpdateUnitCount();
  Seconds(2.5f + 2.4f);
  EXPECT_EQ(tower.unitCount, 20) << "production resumes below the capacity";
}

TEST_F(TowerTest, ProductionWaitsWhileTheBattleIsPausedAndTheRingRunsOn) {
  Play(0);
  Tower& tower = Friendly();
  // The first unit comes at 1.2 s, so the pause begins 0.3 s into the second cycle.
  Seconds(1.5f);
  EXPECT_EQ(tower.unitCount, 1);
  gm().Pause(true);
  Seconds(0.5f);
  EXPECT_GT(tower.unitCounter->UnitFill->fillAmount, 0.0f);
  Seconds(5.0f);
  EXPECT_EQ(tower.unitCount, 1);
  // The ring fills and then holds at 1 during the pause, so a full ring does not mean that a unit
  // was made.
  EXPECT_FLOAT_EQ(tower.unitCounter->UnitFill->fillAmount, 1.0f);
  gm().Unpause(true);
  // Had the 0.3 s from before the pause been kept, the unit would come after 0.9 s. None at 1.1 s
  // and one at 1.3 s shows a whole new cycle.
  Seconds(1.1f);
  EXPECT_EQ(tower.unitCount, 1) << "the cycle starts over after the pause";
  Seconds(0.2f);
  EXPECT_EQ(tower.unitCount, 2);
}

struct HalfCase {
  int garrison;
  int sent;
};

class DeployHalfTest : public TowerTest, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(DeployHalfTest, SendsHalfTheGarrisonRoundedDown) {
  const HalfCase c = GetParam();
  // The target holds 30, more than any case sends, so it cannot fall during the test.
  Play(c.garrison, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  int raised = 0;
  const auto token = Tower::_deployHalfUnits.Subscribe([&] { ++raised; });
  tower.DeployUnits(Neutral().gameObject());
  // The event marks the request, so it is raised even when half the garrison comes to zero units.
  EXPECT_EQ(raised, 1);
  // The largest case sends five units, the last about 1.6 s after the order, so 3 s is enough for
  // all of them.
  Seconds(3.0f);
  EXPECT_EQ(static_cast<int>(SentBy(tower.id).size()), c.sent);
  EXPECT_EQ(tower.unitCount, c.garrison - c.sent);
  EXPECT_FALSE(tower.deployingUnits);
  Tower::_deployHalfUnits.Unsubscribe(token);
}

// A garrison of 7 sends 3 and keeps 4; a garrison of 1 sends nothing, and the order still ends
// with the tower no longer deploying.
INSTANTIATE_TEST_SUITE_P(Garrisons, DeployHalfTest,
                         ::testing::Values(HalfCase{7, 3}, HalfCase{1, 0}, HalfCase{0, 0}, HalfCase{10, 5}),
                         [](const auto& test) { return "Of" + std::to_string(test.param.garrison); });

TEST_F(TowerTest, DeployAllStreamsEveryUnitFourTenthsApartAndReportsTheEnd) {
  Play(12, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  int ended = 0, started = 0;
  const auto endToken = Tower::_allUnitsDeployed.Subscribe([&] { ++ended; });
  const auto startToken = Tower::_deployAllUnits.Subscribe([&] { ++started; });
  tower.DeployAllUnits(Neutral().gameObject());
  EXPECT_EQ(tower.unitCount, 11) << "the first unit leaves at once";
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(gm().TowerConnectionExists(tower.id));
  EXPECT_EQ(gm().TowersAndTargets.at(tower.id), Neutral().id);
  EXPECT_EQ(Played("deploy"), 1);
  // The first unit leaves at 0 s, so the twelfth leaves at 11 x 0.4 = 4.4 s and the end is
  // reported at about 4.8 s. At 4.2 s the stream is still running.
  Seconds(4.2f);
  EXPECT_EQ(ended, 0);
  ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 2.0f));
  const auto sent = SentBy(tower.id);
  ASSERT_EQ(sent.size(), 12u);
  // The end is reported one deploy interval after the last unit.
  EXPECT_NEAR(Time::time - sent.back().time, 0.4, 1e-4);
  // 0.4 s apart (the first, sent between two frames, is seen a frame late).
  for (std::size_t i = 2; i < sent.size(); ++i)
    EXPECT_NEAR(sent[i].time - sent[i - 1].time, 0.4, 1e-4) << "between units " << i - 1 << " and " << i;
  EXPECT_EQ(tower.unitCount, 0);
  EXPECT_FALSE(gm().TowerConnectionExists(tower.id));
  EXPECT_FALSE(tower.deployingUnits);
  Tower::_allUnitsDeployed.Unsubscribe(endToken);
  Tower::_deployAllUnits.Unsubscribe(startToken);
}

class SelectWhileDeployingTest : public TowerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelectWhileDeployingTest, SelectingTheTowerStopsTheDeploymentAtItsNextUnit) {
  const bool all = GetParam();
  Play(20, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  if (all) {
    tower.DeployAllUnits(Neutral().gameObject());
  } else {
    tower.DeployUnits(Neutral().gameObject());
  }
  Seconds(0.5f);  // two units out
  // Units left at 0 and 0.4 s. The flag takes effect when the third is due at 0.8 s, so that one
  // stays and 18 of the 20 remain.
  tower.isSelected = true;
  Seconds(2.0f);
  EXPECT_EQ(SentBy(tower.id).size(), 2u);
  EXPECT_EQ(tower.unitCount, 18);
  EXPECT_FALSE(tower.deployingUnits);
}

INSTANTIATE_TEST_SUITE_P(HalfOrAll, SelectWhileDeployingTest, ::testing::Values(false, true),
                         [](const auto& test) { return std::string(test.param ? "All" : "Half"); });

TEST_F(TowerTest, StopDeployingEndsTheStreamWithoutReportingItsEnd) {
  Play(20, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  int ended = 0;
  const auto token = Tower::_allUnitsDeployed.Subscribe([&] { ++ended; });
  tower.DeployAllUnits(Neutral().gameObject());
  Seconds(0.5f);
  tower.StopDeployingUnits();
  // The pair and the target are cleared by the call itself, before another frame runs.
  EXPECT_FALSE(gm().TowerConnectionExists(tower.id));
  EXPECT_FALSE(tower.target);
  Seconds(2.0f);
  EXPECT_EQ(tower.unitCount, 18);
  EXPECT_EQ(ended, 0);
  Tower::_allUnitsDeployed.Unsubscribe(token);
}

TEST_F(TowerTest, DeployAllDuringADeploymentRestartsAsANewStream) {
  Play(20, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  tower.DeployUnits(Neutral().gameObject());
  Seconds(0.5f);
  tower.DeployAllUnits(Enemy().gameObject());
  EXPECT_TRUE(LoggedStartingWith("RESTARTED DEPLOY CRTN: "));
  // AddTowerPair keeps a pair the source already has, so finding the enemy's id here shows that no
  // older pair stood in the way of the new order.
  EXPECT_EQ(gm().TowersAndTargets.at(tower.id), Enemy().id);
  // Two of the 20 are already out. The other 18 need about 7.2 s at 0.4 s each, while the half
  // order would have ended with 10 at home.
  Seconds(10.0f);
  EXPECT_EQ(tower.unitCount, 0) << "the stream sends the whole garrison, not the half";
}

TEST_F(TowerTest, AHalfRequestDuringADeploymentIsIgnoredAndTakesTheHandleWithIt) {
  Play(20, 30);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  int halves = 0;
  const auto token = Tower::_deployHalfUnits.Subscribe([&] { ++halves; });
  tower.DeployUnits(Neutral().gameObject());  // 10 units
  Seconds(0.5f);
  tower.DeployUnits(Enemy().gameObject());  // ignored: the first goes on
  // The ignored request raises no event, although it names another target.
  EXPECT_EQ(halves, 1);
  Frames(2);
  tower.StopDeployingUnits();  // stops the ignored request's routine, not the running one
  // Ten units leave within about 3.6 s of the first order, so this wait covers the rest of them.
  Seconds(5.0f);
  EXPECT_EQ(SentBy(tower.id).size(), 10u) << "the first deployment ran to its end";
  EXPECT_EQ(tower.unitCount, 10);
  EXPECT_FALSE(tower.deployingUnits);
  Tower::_deployHalfUnits.Unsubscribe(token);
}

// Each hostile visitor takes one defender, and the one that finds none left captures the tower and
// is used up. A garrison of 3 goes 2, 1, 0 and holds; the fourth visitor takes it, and the new
// tower starts at 0.
struct EntryCase {
  const char* title;
  Side towerSide;
  int garrison;
  bool friendlyVisitors;
  int visitors;
  int garrisonAfter;  // of the tower standing there afterwards
  const char* tagAfter;
};

const EntryCase kEntries[] = {
    {"neutral with 3 holds against 3", Side::Neutral, 3, true, 3, 0, "Neutral tower"},
    {"neutral with 3 falls to the fourth", Side::Neutral, 3, true, 4, 0, "Friendly tower"},
    {"neutral with 0 falls to an enemy", Side::Neutral, 0, false, 1, 0, "Enemy tower"},
    {"friendly reinforced", Side::Friendly, 3, true, 2, 5, "Friendly tower"},
    {"enemy reinforced", Side::Enemy, 3, false, 2, 5, "Enemy tower"},
    {"enemy taken by friends", Side::Enemy, 1, true, 2, 0, "Friendly tower"},
    {"friendly taken by enemies", Side::Friendly, 0, false, 1, 0, "Enemy tower"},
};

class UnitEntryTest : public TowerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(UnitEntryTest, SameSideReinforcesOthersReduceAndBelowZeroCaptures) {
  const EntryCase c = GetParam();
  LevelFile::TowerEntry target = TowerEntry(c.towerSide, 2.0f, 0.0f, c.garrison);
  target.canAttack = false;
  LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 0.0f, 6.0f, 5);
  enemy.canAttack = false;
  PlayLevel(Level({TowerEntry(Side::Friendly, 0.0f, -6.0f, 5), target, enemy}));
  TowerAt(1).StopGeneratingUnits();
  int entered = 0;
  const auto token = Tower::_unitEntederTower.Subscribe([&] { ++entered; });
  const Vec3 at = TowerAt(1).transform().position();
  // In each row a capture comes with the last visitor, so TowerAt(1) is still the original tower
  // on every pass. A row that sends visitors after a capture would need to look the tower up
  // again.
  for (int i = 0; i < c.visitors; ++i) {
    Visit(TowerAt(1), c.friendlyVisitors);
    Frames(2);
  }
  // A replacement is added as the level's last child, while a tower that held is still child 1.
  // The expected tag tells which of the two to examine.
  GameObject* standing = Level().GetChild(Level().childCount() - 1);
  if (std::string(c.tagAfter) == LevelFile::SideTag(c.towerSide)) standing = Level().GetChild(1);
  ASSERT_NE(standing, nullptr);
  EXPECT_EQ(standing->tag, c.tagAfter) << c.title;
  EXPECT_EQ(standing->transform.position(), at);
  Tower* after = standing->GetComponent<Tower>();
  if (after->isFriendly || after->isEnemy) after->StopGeneratingUnits();
  EXPECT_EQ(after->unitCount, c.garrisonAfter) << c.title;
  EXPECT_EQ(entered, c.visitors);
  EXPECT_TRUE(Units().empty()) << "every visitor is consumed";
  // The sound plays for each visitor from another side, the capturing one included. Neutral needs
  // its own test: with enemy visitors both sides of the first comparison are false, so they would
  // otherwise pass for reinforcements.
  const int hostile = (c.towerSide == Side::Friendly) == c.friendlyVisitors && c.towerSide != Side::Neutral ? 0 : c.visitors;
  EXPECT_EQ(Played("tower enter"), hostile);
  Tower::_unitEntederTower.Unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(Entries, UnitEntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& test) { return CaseName(test.param.title); });

TEST_F(TowerTest, ATowerIgnoresItsOwnLeavingUnit) {
  Play(5);
  Tower& tower = Friendly();
  tower.StopGeneratingUnits();
  int entered = 0;
  const auto token = Tower::_unitEntederTower.Subscribe([&] { ++entered; });
  Unit& own = Visit(tower, true, tower.id);
  Frames(3);
  EXPECT_EQ(tower.unitCount, 5);
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(Ref<Unit>(&own)) << "the tower does not consume its own unit";
  // Nor an enemy tower's own unit standing in its doorway.
  Enemy().StopGeneratingUnits();
  // The home id has to be the enemy tower's own; with the default, this unit would enter and raise
  // the garrison to 6.
  Visit(Enemy(), false, Enemy().id);
  Frames(3);
  EXPECT_EQ(Enemy().unitCount, 5);
  EXPECT_EQ(entered, 0);
  Tower::_unitEntederTower.Unsubscribe(token);
}

TEST_F(TowerTest, OnABossLevelAnEnemyUnitRuinsTheFriendlyTowerItTakes) {
  Play(0);
  // The tag has to be set before the visitor enters, because it turns the capture of a friendly
  // tower into its destruction. The garrison of 0 lets a single unit bring that about.
  Level().tag = "Boss level";
  Tower& tower = Friendly();
  const Vec3 at = tower.transform().position();
  int destroyed = 0;
  const auto token = Tower::_towerDestroyed.Subscribe([&] { ++destroyed; });
  Visit(tower, false);
  Frames(1);
  EXPECT_TRUE(gm().FriendlyTowersObj.empty());
  EXPECT_EQ(Played("troll boulder hit"), 1);
  Seconds(0.4f);
  // The wait outlasts the 0.2 s for which a struck tower still stands, so another child has moved
  // up to index 0.
  Ref<GameObject> old = Level().GetChild(0);
  EXPECT_NE(old->tag, "Friendly tower") << "the tower object is gone";
  TowerRubble* ruin = nullptr;
  for (GameObject* child : Level().children())
    if (auto* r = child->GetComponent<TowerRubble>()) ruin = r;
  ASSERT_NE(ruin, nullptr);
  EXPECT_EQ(ruin->transform().position(), at);
  // A tower brought down this way reports once, while a direct call to DestroyTower reports at the
  // blow and again when the object goes.
  EXPECT_EQ(destroyed, 1);
  // The three are the neutral tower, the enemy tower and the ruin.
  EXPECT_EQ(Level().children().size(), 3u) << "no tower took its place";
  Tower::_towerDestroyed.Unsubscribe(token);
}

TEST_F(TowerTest, SortingOrdersFollowTheTowerHeight) {
  Play(0);
  for (int i = 0; i < 3; ++i) {
    Tower& tower = TowerAt(i);
    const int expected = tower.gameObject().GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder;
    // Friendly and enemy towers sort their body by height on their first frame.
    if (tower.isFriendly || tower.isEnemy) {
      EXPECT_EQ(expected, static_cast<int>(std::nearbyint(tower.transform().position().y * -100.0f)) + 1001);
    }
    // The offsets count from the tower's body. The friendly tower at world y -4.2 has its body at
    // 420 + 1001 = 1421, so its upgrade sprites run from 1420, behind the body, to 1424. For the
    // neutral tower only these offsets are checked, not the body's own order.
    const int offsets[] = {-1, 2, 3, 3, 1, 1};
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(tower.Upgrades->GetChild(k)->GetComponent<SpriteRenderer>()->sortingOrder, expected + offsets[k]);
  }
}

}  // namespace
