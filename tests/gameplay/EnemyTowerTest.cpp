#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <functional>
#include <set>

#include "BattleFixture.h"
#include "gameplay/AutoPlayerTower.h"
#include "gameplay/EnemyTower.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "platform/core/Time.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace {

using Side = LevelFile::Side;

// The draws of one decision cycle of a generator with the given seed, in the order the loop makes them,
// for choosing a seed whose first cycle takes a wanted branch. `sends` says which of the three
// decisions find a non-empty list (and so draw a pick from a list of `listSize`).
struct FirstCycle {
  float firstPause = 0, secondPause = 0;
  int a = 0, b = -1, c = 0;

  static FirstCycle Of(int seed, const std::function<bool(const FirstCycle&)>& firstSends, int listSize) {
    Random r(seed);
    FirstCycle cycle;
    cycle.firstPause = static_cast<float>(r.Next(10, 50)) / 10.0f;
    cycle.a = r.Next(0, 10);
    if (cycle.a >= 6) cycle.b = r.Next(0, 10);
    if (firstSends(cycle)) r.Next(0, listSize);
    cycle.secondPause = static_cast<float>(r.Next(10, 70)) / 10.0f;
    cycle.c = r.Next(0, 10);
    return cycle;
  }
};

// Enemy towers deciding with a clock stopped at a chosen tick, so their generators' seeds are known.
struct EnemyTowerTest : BattleFixture {
  void TearDown() override {
    if (token_) Tower::_deployHalfUnits.Unsubscribe(token_);
    BattleFixture::TearDown();
    Clock::FollowSystem();
  }

  void Play(std::vector<LevelFile::TowerEntry> towers, int seed = 1234) {
    Clock::SetTicks(seed);
    PlayLevel(Level(std::move(towers)));
    start_ = Time::time;
  }

  // Every half-garrison request that starts a deployment, with the requesting tower's target.
  struct Request {
    double time;
    Ref<GameObject> target;
  };
  void RecordRequests(Tower& tower) {
    Ref<Tower> t = &tower;
    token_ = Tower::_deployHalfUnits.Subscribe([this, t] {
      if (t && t->deployingUnits == false) requests_.push_back({Time::time - start_, t->target});
    });
  }
  // An enemy tower that never holds a unit: each request is answered at once, so every decision shows.
  void KeepEmpty(Tower& tower) {
    tower.StopGeneratingUnits();
    tower.unitCount = 0;
  }

  Event::Token token_ = 0;
  std::vector<Request> requests_;
  double start_ = 0;
};

TEST_F(EnemyTowerTest, WithoutNeutralTowersEveryDecisionTargetsAPlayerTowerAndACycleLasts6To21_7s) {
  Play({TowerEntry(Side::Friendly, -2.0f, -6.0f, 50), TowerEntry(Side::Friendly, 2.0f, -6.0f, 50),
        TowerEntry(Side::Enemy, 0.0f, 6.0f, 0)});
  Tower& enemy = TowerAt(2);
  KeepEmpty(enemy);
  RecordRequests(enemy);
  Seconds(300.0f);

  // With no neutral tower and no upgrade allowed (castle at level 0), each of the three decisions sends.
  ASSERT_GE(requests_.size(), 3u * 14u) << "at most 21.7 s a cycle";
  std::set<GameObject*> picked;
  for (const auto& r : requests_) {
    ASSERT_TRUE(r.target);
    EXPECT_EQ(r.target->tag, "Friendly tower") << "at " << r.time;
    picked.insert(r.target.get());
  }
  EXPECT_EQ(picked.size(), 2u) << "the pick goes over the whole list";

  const double frame = 1.0 / 30.0;
  double shortest = 1e9, longest = 0;
  for (std::size_t i = 3; i < requests_.size(); i += 3) {
    const double cycle = requests_[i].time - requests_[i - 3].time;
    shortest = std::min(shortest, cycle);
    longest = std::max(longest, cycle);
    EXPECT_GE(cycle, 6.0 - 1e-6) << "cycle ending at " << requests_[i].time;
    EXPECT_LE(cycle, 21.7 + 12 * frame) << "cycle ending at " << requests_[i].time;
    // The second and third decisions follow a pause of 70; the next cycle begins after 3 s and a pause of 50.
    for (std::size_t k = i - 2; k < i; ++k) {
      EXPECT_GE(requests_[k].time - requests_[k - 1].time, 1.0 - 1e-6);
      EXPECT_LE(requests_[k].time - requests_[k - 1].time, 6.9 + 4 * frame);
    }
    EXPECT_GE(requests_[i].time - requests_[i - 1].time, 4.0 - 1e-6);
    EXPECT_LE(requests_[i].time - requests_[i - 1].time, 7.9 + 4 * frame);
  }
  EXPECT_LT(shortest + 3.0, longest) << "the pauses are drawn, not fixed";
}

TEST_F(EnemyTowerTest, WithoutPlayerTowersOnlyNeutralTowersAreTargetedAndThe60PercentBranchSendsNothing) {
  // A seed whose first roll lands in the 60 % branch (a <= 5) and whose second decision (c >= 7) picks a
  // neutral tower: the first request of the battle is the second decision's.
  const auto noFirstSend = [](const FirstCycle&) { return false; };
  int seed = 1;
  while (!(FirstCycle::Of(seed, noFirstSend, 2).a <= 5 && FirstCycle::Of(seed, noFirstSend, 2).c >= 7)) ++seed;
  const FirstCycle expected = FirstCycle::Of(seed, noFirstSend, 2);

  Play({TowerEntry(Side::Friendly, 0.0f, -6.0f, 50), TowerEntry(Side::Neutral, -2.0f, 0.0f, 50),
        TowerEntry(Side::Neutral, 2.0f, 0.0f, 50), TowerEntry(Side::Enemy, 0.0f, 6.0f, 0)}, seed);
  // The AI reads the player's towers from this list; the battle itself goes on.
  gm().FriendlyTowersObj.clear();
  Tower& enemy = TowerAt(3);
  KeepEmpty(enemy);
  RecordRequests(enemy);
  Seconds(120.0f);

  ASSERT_FALSE(requests_.empty());
  EXPECT_NEAR(requests_.front().time, expected.firstPause + expected.secondPause, 0.2)
      << "the first decision (a = " << expected.a << ") must send nothing";
  for (const auto& r : requests_) {
    ASSERT_TRUE(r.target);
    EXPECT_EQ(r.target->tag, "Neutral tower") << "at " << r.time;
  }
}

struct UpgradeThenSendCase {
  int extraUnits;  // over tw1Cost
  int towerLevelAfter;
};

struct EnemyTowerUpgradeTest : EnemyTowerTest, ::testing::WithParamInterface<UpgradeThenSendCase> {};

TEST_P(EnemyTowerUpgradeTest, TheTowerBranchUpgradesFromExactlyTheCostThenSendsHalfOfTheRest) {
  // A seed whose first decision draws the tower-upgrade branch (a >= 6, b >= 6) and whose second
  // decision comes late enough not to mix with the first deployment.
  const auto sends = [](const FirstCycle&) { return true; };
  int seed = 1;
  for (;; ++seed) {
    const FirstCycle c = FirstCycle::Of(seed, sends, 1);
    if (c.a >= 6 && c.b >= 6 && c.secondPause >= 4.0f) break;
  }
  const FirstCycle expected = FirstCycle::Of(seed, sends, 1);

  Play({TowerEntry(Side::Friendly, 0.0f, -6.0f, 50), TowerEntry(Side::Enemy, 0.0f, 6.0f, 0)}, seed);
  gm().BarracsLevel = 1;
  Tower& enemy = TowerAt(1);
  enemy.StopGeneratingUnits();
  const int cost = gm().costs.tw1Cost;
  ASSERT_GT(cost, 0);
  enemy.unitCount = cost + GetParam().extraUnits;
  enemy.UpdateUnitCount();
  RecordRequests(enemy);

  ASSERT_TRUE(RunUntil([&] { return !requests_.empty(); }, expected.firstPause + 0.5f));
  EXPECT_EQ(enemy.towerLevel, GetParam().towerLevelAfter);
  const int left = GetParam().towerLevelAfter == 1 ? GetParam().extraUnits : cost + GetParam().extraUnits;
  ASSERT_TRUE(RunUntil([&] { return !enemy.deployingUnits; }, 5.0f));
  EXPECT_EQ(static_cast<int>(SentBy(enemy.id).size()), left / 2);
  EXPECT_EQ(requests_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Garrisons, EnemyTowerUpgradeTest,
                         ::testing::Values(UpgradeThenSendCase{0, 1}, UpgradeThenSendCase{7, 1}, UpgradeThenSendCase{-1, 0}),
                         [](const auto& test) {
                           const int extra = test.param.extraUnits;
                           return extra == 0 ? std::string("ExactlyTheCost")
                                             : (extra > 0 ? "CostPlus" : "CostMinus") + std::to_string(extra > 0 ? extra : -extra);
                         });

TEST_F(EnemyTowerTest, WithTheCastleBarracksAtZeroAnEnemyTowerNeverUpgradesItsTowerLine) {
  Play({TowerEntry(Side::Friendly, 0.0f, -6.0f, 50), TowerEntry(Side::Enemy, 0.0f, 6.0f, 40)});
  ASSERT_EQ(gm().BarracsLevel, 0) << "a new player's castle";
  Tower& enemy = TowerAt(1);
  int most = 0;
  for (int i = 0; i < 150 * 30; ++i) {
    enemy.unitCount = std::max(enemy.unitCount, 40);
    most = std::max(most, enemy.towerLevel);
    Frames(1);
  }
  EXPECT_EQ(most, 0);
}

TEST_F(EnemyTowerTest, EnemyTowersCreatedOnTheSameFrameDecideInStep) {
  Play({TowerEntry(Side::Friendly, -2.0f, -6.0f, 50), TowerEntry(Side::Friendly, 2.0f, -6.0f, 50),
        TowerEntry(Side::Neutral, 0.0f, 0.0f, 60), TowerEntry(Side::Enemy, -2.0f, 6.0f, 12),
        TowerEntry(Side::Enemy, 2.0f, 6.0f, 12)});
  Tower& left = TowerAt(3);
  Tower& right = TowerAt(4);
  int deployments = 0;
  bool wasDeploying = false;
  for (int i = 0; i < 90 * 30; ++i) {
    Frames(1);
    ASSERT_EQ(left.deployingUnits, right.deployingUnits) << "at frame " << i;
    ASSERT_EQ(left.target.get(), right.target.get()) << "the same pick, at frame " << i;
    ASSERT_EQ(left.unitCount, right.unitCount) << "at frame " << i;
    if (left.deployingUnits && !wasDeploying) ++deployments;
    wasDeploying = left.deployingUnits;
  }
  EXPECT_GE(deployments, 4);
  EXPECT_EQ(left.gameObject().GetComponent<EnemyTower>()->r->NextUInt(), right.gameObject().GetComponent<EnemyTower>()->r->NextUInt());
}

TEST_F(EnemyTowerTest, TheAutoPlayerOnAFriendlyTowerAimsTheSameLoopAtTheEnemysTowers) {
  LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 0.0f, 6.0f, 50);
  enemy.canAttack = false;
  LevelFile::TowerEntry second = enemy;
  second.x = 2.0f;
  Play({TowerEntry(Side::Friendly, 0.0f, -6.0f, 0), enemy, second});
  Tower& friendly = TowerAt(0);
  auto& ai = friendly.gameObject().AddComponent<AutoPlayerTower>();
  ai.tower = &friendly;
  // One soldier, so the player's side stays in the battle and half of it (none) leaves at once.
  friendly.StopGeneratingUnits();
  friendly.unitCount = 1;
  RecordRequests(friendly);
  Seconds(60.0f);
  ASSERT_GE(requests_.size(), 6u);
  for (const auto& r : requests_) {
    ASSERT_TRUE(r.target);
    EXPECT_EQ(r.target->tag, "Enemy tower");
  }
  // Made on the same frame as nothing else, but from the same clock as the enemy's: its own draws.
  Random enemys(1234);
  EXPECT_NE(ai.r->NextUInt(), enemys.NextUInt());
}

}  // namespace
