/*
 * Checks what happens to the source-to-target table, the side registries and running streams when
 * a tower is captured or destroyed. Each test builds a three-tower level through Play, then drops
 * units straight onto a tower, starts a real stream, or calls the tower or the manager directly.
 * Checks made before the next Frames, Seconds or RunUntil see the immediate effect of a call,
 * later ones the delayed effect. A capture puts a new object in the old one's place, so references
 * taken before it go stale and AtB looks the tower up again by position.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "BattleFixture.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/TowerRubble.h"
#include "gameplay/Unit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Side = LevelFile::Side;

// A: a friendly tower at the bottom; B: a tower a short walk above it; an idle enemy tower far away.
struct TowerPairsTest : BattleFixture {
  // The entries get the ids 0, 1 and 2 in this order, and some tests write those ids by hand. A
  // stops producing, so its garrison falls only by what it sends; B is not stopped here, so a test
  // that needs a producing B to stay at zero stops it itself.
  void Play(Side bSide, int aUnits, int bUnits) {
    LevelFile::TowerEntry b = TowerEntry(bSide, 0.0f, -3.0f, bUnits);
    b.canAttack = false;
    LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 0.0f, 6.5f, 5);
    enemy.canAttack = false;
    PlayLevel(Level({TowerEntry(Side::Friendly, 0.0f, -6.0f, aUnits), b, enemy}));
    TowerAt(0).StopGeneratingUnits();
  }
  Tower& A() const { return TowerAt(0); }
  // The tower standing where B stood: B itself or the tower that replaced it.
  Tower* AtB() const {
    // Entry coordinates are scaled by 0.7 in the world, so B's y of -3 becomes -2.1. The active
    // check below passes over a tower that is switched off but still a child of the level.
    const Vec3 at{0.0f, -3.0f * 0.7f, 0.0f};
    for (GameObject* child : Level().children())
      if (Tower* t = child->GetComponent<Tower>();
          t && child->activeSelf() && Vec3::Distance(child->transform.position(), at) < 1e-3f)
        return t;
    return nullptr;
  }
  int TowersOfLevel() const {
    int n = 0;
    // A tower marked for destruction can still be listed as a child, so it is left out; otherwise
    // one swap would count as two towers.
    for (GameObject* child : Level().children())
      if (child->GetComponent<Tower>() && !child->isDestroyPending()) ++n;
    return n;
  }
  Unit& Visit(Tower& tower, bool friendly) {
    // The unit starts on the tower's own position with a one-point path to it, so it enters
    // without a walk.
    const Vec3 at = tower.transform().position();
    return SpawnUnit(friendly, at, {at});
  }
};

TEST_F(TowerPairsTest, PairTableKeepsOneTargetPerSourceAndLogsItsChanges) {
  Play(Side::Neutral, 5, 5);
  gm().AddTowerPair(0, 1);
  gm().AddTowerPair(0, 2);  // a source that already has a pair keeps it
  gm().AddTowerPair(2, 1);
  // The table takes bare ids: the level has only towers 0 to 2, yet this pair is stored like the
  // others.
  gm().AddTowerPair(5, 7);
  EXPECT_EQ(gm().TowersAndTargets, (std::map<int, int>{{0, 1}, {2, 1}, {5, 7}}));
  EXPECT_TRUE(Logged("Added tower pair: 0, 1"));
  EXPECT_FALSE(Logged("Added tower pair: 0, 2"));
  // Both suppliers of 1 go and their ids come back in ascending order, while 5, which has another
  // target, keeps its pair.
  EXPECT_EQ(gm().RemoveAllSupplyingTowers(1), (std::vector<int>{0, 2}));
  EXPECT_TRUE(Logged("removed source: 0"));
  EXPECT_TRUE(Logged("removed source: 2"));
  EXPECT_FALSE(gm().TowerConnectionExists(0));
  EXPECT_TRUE(gm().TowerConnectionExists(5));
  gm().RemoveTowerPair(5);
  gm().RemoveTowerPair(9);  // no pair: nothing happens
  EXPECT_TRUE(gm().TowersAndTargets.empty());
}

TEST_F(TowerPairsTest, CapturedTowersTakeTheNextIdsAfterTheLevelTowers) {
  Play(Side::Neutral, 5, 0);
  // This counter holds the next id to hand out: the level used 0 to 2, the capture takes 3, the
  // recapture 4, which leaves 5.
  EXPECT_EQ(Tower::towerId, 3);
  Visit(TowerAt(1), true);
  Frames(2);
  Tower* captured = AtB();
  ASSERT_NE(captured, nullptr);
  EXPECT_TRUE(captured->gameObject().CompareTag("Friendly tower"));
  EXPECT_EQ(captured->id, 3);
  // The captured tower starts empty, and two frames are far shorter than its 1.2 s production
  // cycle, so one enemy unit is enough to take it.
  Visit(*captured, false);
  Frames(2);
  Tower* retaken = AtB();
  ASSERT_NE(retaken, nullptr);
  EXPECT_TRUE(retaken->gameObject().CompareTag("Enemy tower"));
  EXPECT_EQ(retaken->id, 4);
  EXPECT_EQ(Tower::towerId, 5);
}

TEST_F(TowerPairsTest, CaptureSwapsInAFreshTowerOfTheCapturingSide) {
  Play(Side::Enemy, 5, 0);
  Tower& old = TowerAt(1);
  // The garrison has to be zero when the visitor enters, since even one produced unit would absorb
  // it and prevent the capture.
  old.StopGeneratingUnits();
  // A Ref reads as empty once its object is destroyed, which the plain reference above cannot
  // show.
  Ref<GameObject> oldObject = &old.gameObject();
  int converted = 0;
  const auto token = Tower::_towerConverted.Subscribe([&] { ++converted; });
  Visit(old, true);
  Frames(1);
  EXPECT_EQ(converted, 1);
  EXPECT_FALSE(oldObject) << "the captured tower is destroyed";
  Tower* fresh = AtB();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject().name, "Human tower(Clone)");
  EXPECT_EQ(fresh->unitCount, 0);
  EXPECT_TRUE(fresh->isFriendly);
  EXPECT_EQ(Played("tower capture"), 1);
  ASSERT_EQ(gm().FriendlyTowersObj.size(), 2u);
  EXPECT_EQ(gm().FriendlyTowersObj.back().get(), &fresh->gameObject());
  EXPECT_EQ(gm().FriendTowersTwr.back().get(), fresh);
  ASSERT_EQ(gm().EnemyTowersObj.size(), 1u) << "the old tower left the enemy registry";
  EXPECT_EQ(gm().EnemyTowersTwr.size(), 1u);
  // At 1.2 s a unit the second is made after 2.4 s and the third would need 3.6 s.
  Seconds(3.0f);
  EXPECT_GE(fresh->unitCount, 2) << "the new tower produces";
  // The event is static and its handler refers to a local counter, so the subscription is dropped
  // while that counter still exists.
  Tower::_towerConverted.Unsubscribe(token);
}

TEST_F(TowerPairsTest, CapturingTheArrowsOriginHidesTheArrow) {
  Play(Side::Friendly, 5, 0);
  Tower& origin = TowerAt(1);
  origin.StopGeneratingUnits();
  gm().ShowArrow(origin);
  Visit(origin, false);
  Frames(1);
  EXPECT_FALSE(gm().arrowActive);
  EXPECT_FALSE(gm().TowerArrow->activeSelf());
  ASSERT_NE(AtB(), nullptr);
  EXPECT_TRUE(AtB()->gameObject().CompareTag("Enemy tower"));
  // A alone stays friendly; the far enemy tower and B's replacement make up the two enemies.
  EXPECT_EQ(gm().FriendlyTowersObj.size(), 1u);
  EXPECT_EQ(gm().EnemyTowersObj.size(), 2u);
}

TEST_F(TowerPairsTest, AStreamFollowsTheReplacementOfItsCapturedTarget) {
  Play(Side::Neutral, 20, 0);
  Tower& a = A();
  a.DeployAllUnits(TowerAt(1).gameObject());
  const int oldId = TowerAt(1).id;
  // AtB returns the old tower as readily as the new one, so only a changed id proves the capture.
  ASSERT_TRUE(RunUntil([&] { return AtB() && AtB()->id != oldId; }, 15.0f)) << "the first unit captures B";
  Tower& replacement = *AtB();
  // The capture redirects A's entry to the new id instead of dropping it, and a stream without a
  // pair would stop at its next unit.
  EXPECT_EQ(gm().TowersAndTargets.at(a.id), replacement.id);
  const std::size_t sentAtCapture = SentBy(a.id).size();
  Seconds(3.0f);
  // One unit every 0.4 s makes about seven in 3 s, so asking for more than five leaves room for
  // timing.
  EXPECT_GT(SentBy(a.id).size(), sentAtCapture + 5) << "the stream goes on";
  ASSERT_TRUE(RunUntil([&] { return a.unitCount == 0 && !a.deployingUnits; }, 20.0f));
  ASSERT_TRUE(RunUntil([&] { return Units().empty(); }, 20.0f));
  // The whole garrison went: one took B, the others reinforced its replacement (which also produced).
  EXPECT_EQ(SentBy(a.id).size(), 20u);
  EXPECT_GE(replacement.unitCount, 19);
}

// Destroying B (a boulder on a boss level) removes the pair: A stops at its next unit, whatever the
// moment of the destruction within A's deploy interval.
class StreamToDestroyedTowerTest : public TowerPairsTest, public ::testing::WithParamInterface<int> {};

TEST_P(StreamToDestroyedTowerTest, StopsAtTheNextUnit) {
  const int framesAfterAUnit = GetParam();
  // B's 20 defenders outlast the few units that leave before the blow, so B is destroyed here and
  // not captured first.
  Play(Side::Neutral, 20, 20);
  Tower& a = A();
  int ended = 0;
  const auto token = Tower::_allUnitsDeployed.Subscribe([&] { ++ended; });
  a.DeployAllUnits(TowerAt(1).gameObject());
  Seconds(1.0f);
  const std::size_t before = SentBy(a.id).size();
  // Waiting for the next departure fixes the phase, so the frames counted afterwards start from a
  // unit and not from an arbitrary moment.
  ASSERT_TRUE(RunUntil([&] { return SentBy(a.id).size() > before; }, 1.0f));
  Frames(framesAfterAUnit);
  TowerAt(1).DestroyTower();
  const std::size_t atDestruction = SentBy(a.id).size();
  Seconds(0.5f);
  // The 0.5 s wait covers a whole 0.4 s interval, in which at most one more unit may slip out.
  EXPECT_LE(SentBy(a.id).size(), atDestruction + 1);
  EXPECT_FALSE(gm().TowerConnectionExists(a.id));
  EXPECT_FALSE(a.deployingUnits);
  // A stream that loses its target reports its end once, unlike one ended by StopDeployingUnits.
  EXPECT_EQ(ended, 1);
  const std::size_t stopped = SentBy(a.id).size();
  Seconds(2.0f);
  EXPECT_EQ(SentBy(a.id).size(), stopped);
  Tower::_allUnitsDeployed.Unsubscribe(token);
}

// At 30 frames a second the 0.4 s interval is 12 frames, so these values fall just after a unit,
// twice in between, and just before the next one.
INSTANTIATE_TEST_SUITE_P(Moments, StreamToDestroyedTowerTest, ::testing::Values(1, 4, 8, 11),
                         [](const auto& test) { return std::to_string(test.param) + "FramesAfterAUnit"; });

TEST_F(TowerPairsTest, AStreamStopsWhenTheReplacementOfItsTargetIsDestroyed) {
  Play(Side::Neutral, 20, 0);
  Tower& a = A();
  a.DeployAllUnits(TowerAt(1).gameObject());
  const int oldId = TowerAt(1).id;
  ASSERT_TRUE(RunUntil([&] { return AtB() && AtB()->id != oldId; }, 15.0f));
  Seconds(1.0f);
  // This tower is the replacement, so the stop has to work for a pair whose target id changed in
  // mid-stream.
  AtB()->DestroyTower();
  const std::size_t atDestruction = SentBy(a.id).size();
  Seconds(0.5f);
  EXPECT_LE(SentBy(a.id).size(), atDestruction + 1);
  EXPECT_FALSE(a.deployingUnits);
  const std::size_t sent = SentBy(a.id).size();
  Seconds(2.0f);
  EXPECT_EQ(SentBy(a.id).size(), sent);
  EXPECT_GT(a.unitCount, 0) << "the rest of the garrison stays home";
}

TEST_F(TowerPairsTest, DestroyingATowerLeavesARuinAndReportsTwice) {
  Play(Side::Friendly, 5, 5);
  Tower& b = TowerAt(1);
  const Vec3 at = b.transform().position();
  // The arrow starts at A, not at B, and B's destruction still hides it.
  gm().ShowArrow(A());
  gm().AddTowerPair(0, b.id);
  int destroyed = 0;
  const auto token = Tower::_towerDestroyed.Subscribe([&] { ++destroyed; });
  Ref<GameObject> object = &b.gameObject();
  b.DestroyTower();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(gm().arrowActive);
  EXPECT_FALSE(gm().TowerConnectionExists(0));
  EXPECT_EQ(gm().FriendlyTowersObj.size(), 1u);
  EXPECT_EQ(Played("troll boulder hit"), 1);
  Seconds(0.15f);
  EXPECT_TRUE(object) << "the tower stands 0.2 s more";
  Seconds(0.1f);
  EXPECT_FALSE(object);
  // The first report came with the blow, when the registry and the pair were already cleared; the
  // second comes with the removal of the object.
  EXPECT_EQ(destroyed, 2);
  TowerRubble* ruin = nullptr;
  for (GameObject* child : Level().children())
    if (auto* r = child->GetComponent<TowerRubble>()) ruin = r;
  ASSERT_NE(ruin, nullptr);
  EXPECT_EQ(ruin->transform().position(), at);
  // B stands at y -2.1, which gives 210, so the ruin's tower sprite gets 1211 and its base 1210,
  // one layer behind.
  const int y100 = static_cast<int>(std::nearbyint(at.y * -100.0f));
  EXPECT_EQ(ruin->srTower->sortingOrder, y100 + 1001);
  EXPECT_EQ(ruin->srBase->sortingOrder, y100 + 1000);
  Tower::_towerDestroyed.Unsubscribe(token);
}

TEST_F(TowerPairsTest, ASecondBlowWhileTheTowerStillStandsRuinsNothingMore) {
  Play(Side::Neutral, 5, 5);
  Tower& b = TowerAt(1);
  int destroyed = 0;
  const auto token = Tower::_towerDestroyed.Subscribe([&] { ++destroyed; });
  b.DestroyTower();
  // This wait has to stay under 0.2 s, because b is used again below and its object is gone after
  // that.
  Seconds(0.1f);
  // A boulder and an enemy unit both bringing the tower down inside its last 0.2 s.
  b.DestroyTower();
  gm().DestroyTower(b.gameObject());
  Seconds(0.3f);
  int ruins = 0;
  for (GameObject* child : Level().children())
    if (child->GetComponent<TowerRubble>() && !child->isDestroyPending()) ++ruins;
  EXPECT_EQ(ruins, 1);
  EXPECT_EQ(Played("troll boulder hit"), 1);
  EXPECT_EQ(destroyed, 2) << "one report when the blow lands, one when the tower is gone";
  Tower::_towerDestroyed.Unsubscribe(token);
}

TEST_F(TowerPairsTest, TwoUnitsTakingATowerInOneFrameMakeOneTower) {
  Play(Side::Neutral, 5, 0);
  const int towers = TowersOfLevel();
  Visit(TowerAt(1), true);
  Visit(TowerAt(1), true);
  Frames(3);
  EXPECT_EQ(TowersOfLevel(), towers);
  EXPECT_EQ(Played("tower capture"), 1);
  ASSERT_NE(AtB(), nullptr);
  // The new tower starts at zero and three frames are too short to produce a unit, so the 1 can
  // only be the second visitor.
  EXPECT_EQ(AtB()->unitCount, 1) << "the second unit reinforces the new tower";
  EXPECT_EQ(gm().FriendlyTowersObj.size(), 2u);
  EXPECT_TRUE(gm().NeutralTowersObj.empty());
}

class SecondReplacementTest : public TowerPairsTest, public ::testing::WithParamInterface<Side> {};

TEST_P(SecondReplacementTest, ASecondReplacementOfTheSameTowerChangesNothing) {
  Play(GetParam(), 5, 0);
  Tower& b = TowerAt(1);
  const int towers = TowersOfLevel();
  // No frame runs between the two calls, so the old tower can still be reached by the second. The
  // first leaves 0 in setting, the second -1, which the manager also returns for a tower already
  // replaced.
  b.TurnToFriend();
  EXPECT_EQ(b.setting, 0);
  b.TurnToFriend();
  EXPECT_EQ(b.setting, -1);
  EXPECT_EQ(gm().ReplaceTowerWithFriend(b.gameObject()), -1);
  Frames(1);
  EXPECT_EQ(Played("tower capture"), 1);
  EXPECT_EQ(TowersOfLevel(), towers) << "one tower in the place of the old one";
}

INSTANTIATE_TEST_SUITE_P(Sides, SecondReplacementTest, ::testing::Values(Side::Neutral, Side::Enemy),
                         [](const auto& test) { return std::string(test.param == Side::Neutral ? "Neutral" : "Enemy"); });

TEST_F(TowerPairsTest, AStuckUnitRestartsItsHomeTowersDeploymentByIdAcrossSides) {
  Play(Side::Enemy, 10, 10);
  Tower& enemy = TowerAt(1);
  enemy.StopGeneratingUnits();
  enemy.DeployAllUnits(A().gameObject());
  Frames(2);
  ASSERT_TRUE(enemy.deployingUnits);
  // The id belongs to an enemy tower, so the lookup has to reach beyond the friendly ones. With
  // canAttack off the enemy starts no stream of its own that would blur the checks below.
  gm().TryRestartDeploy(enemy.id);
  EXPECT_FALSE(enemy.deployingUnits);
  EXPECT_FALSE(gm().TowerConnectionExists(enemy.id));
  gm().TryRestartDeploy(99);  // no such tower: nothing happens
}

}  // namespace
