/*
 * Runs units through real battle frames and checks how they walk, fight, pause and disappear. The
 * tests advance the game until a condition holds, then compare flags, animation names, sound
 * counts and the game time. Units can be destroyed during a wait, so they are held through Ref,
 * which turns false once its unit is gone and is tested before the unit is read. A watchdog looks
 * at a unit every half second and removes one that is not walking, so a unit that has to stay
 * alive needs a path that outlasts the test.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "content/Tunables.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/CaseName.h"

namespace {

using Side = LevelFile::Side;

// Grid-like steps of 0.075 world units along x, from `from`, `count` nodes.
std::vector<Vec3> Straight(Vec3 from, int count, float step = 0.075f) {
  std::vector<Vec3> nodes;
  // The first node is `from` itself, so `count` nodes make count - 1 steps. A negative step runs
  // left: 17 nodes from 0.6 at -0.075 end at -0.6.
  for (int i = 0; i < count; ++i) nodes.push_back(from + Vec3{step * static_cast<float>(i), 0.0f, 0.0f});
  return nodes;
}

struct UnitTest : BattleFixture {
  // Frames until `unit` is gone (destroyed), at most `seconds`; the game time it went at, or -1.
  double GoneAt(const Unit& unit, float seconds) {
    Ref<const Unit> ref(&unit);
    // The time is read after the wait has ended, so it is accurate to a frame. -1 cannot be
    // mistaken for a game time and marks a unit that outlived the limit.
    return RunUntil([&] { return !ref; }, seconds) ? Time::time : -1.0;
  }
};

TEST_F(UnitTest, TwoOpposingUnitsMeetingHeadOnBothStrikeAndBothDie) {
  // The two paths cover the same 1.2 units in opposite directions, so the units meet near x = 0.
  Unit& friend_ = SpawnUnit(true, {-0.6f, 0.0f, 0.0f}, Straight({-0.6f, 0.0f, 0.0f}, 17));
  Unit& enemy = SpawnUnit(false, {0.6f, 0.0f, 0.0f}, Straight({0.6f, 0.0f, 0.0f}, 17, -0.075f));
  Ref<Unit> a(&friend_), b(&enemy);
  ASSERT_TRUE(RunUntil([&] { return a && b && a->attacking && b->attacking; }, 3.0f));
  // With its collider off, a unit that is striking cannot touch and engage a third one.
  EXPECT_FALSE(a->col->enabled());
  EXPECT_FALSE(b->col->enabled());
  EXPECT_GT(a->transform().localScale.x, 0.0f) << "the friend faces right, toward the enemy";
  EXPECT_LT(b->transform().localScale.x, 0.0f) << "the enemy faces left, toward the friend";
  EXPECT_EQ(a->currentAnimation, "udarac_1");
  EXPECT_EQ(Played("hit"), 2);
  ASSERT_TRUE(RunUntil([&] { return !a && !b; }, 2.0f));
  // Still two after both are gone: each unit struck once, not once per frame of contact.
  EXPECT_EQ(Played("hit"), 2);
  EXPECT_EQ(Played("grunt"), 2);
}

TEST_F(UnitTest, OnlyAFriendlyUnitTouchingABossStrikesAndDies) {
  // A tag and a collider are enough here; the unit reacts without any Boss component on the
  // object.
  GameObject& boss = world->CreateObject("Boss", gm().UnitContainer.get());
  boss.tag = "Boss";
  boss.transform.SetPosition({0.0f, 0.0f, 0.0f});
  boss.AddComponent<CircleCollider2D>().radius = 0.3f;

  Unit& enemy = SpawnUnit(false, {-0.9f, 0.0f, 0.0f}, Straight({-0.9f, 0.0f, 0.0f}, 12));
  Ref<Unit> e(&enemy);
  const auto& bossBody = *boss.GetComponent<CircleCollider2D>();
  ASSERT_TRUE(RunUntil([&] { return e && e->col->IsTouching(bossBody); }, 2.0f));
  // Contact alone is not the end of the check: two more frames give a wrong strike time to show.
  Frames(2);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->attacking);
  EXPECT_FALSE(e->dead);
  EXPECT_TRUE(e->col->enabled());
  EXPECT_EQ(Played("hit"), 0);
  // The enemy has to go before the friend arrives, otherwise the friend could fight it and the
  // single "hit" expected below would not be the boss's.
  e->ForceKill();

  // The path ends at x = 0.075, well inside the boss's radius of 0.3, so the friend is sure to
  // touch it.
  Unit& friend_ = SpawnUnit(true, {0.9f, 0.0f, 0.0f}, Straight({0.9f, 0.0f, 0.0f}, 12, -0.075f));
  Ref<Unit> f(&friend_);
  ASSERT_TRUE(RunUntil([&] { return f && f->attacking; }, 2.0f));
  EXPECT_LT(f->transform().localScale.x, 0.0f) << "it faces the boss on its left";
  EXPECT_EQ(Played("hit"), 1);
  ASSERT_TRUE(RunUntil([&] { return !f; }, 2.0f));
  EXPECT_EQ(Played("grunt"), 1);
}

TEST_F(UnitTest, AUnitWalkingIntoADangerZoneDies) {
  GameObject& zone = world->CreateObject("Zone");
  zone.tag = "Danger zone";
  zone.transform.SetPosition({0.3f, 0.0f, 0.0f});
  auto& area = zone.AddComponent<CircleCollider2D>();
  area.isTrigger = true;
  area.radius = 0.2f;
  // The path runs from -0.6 to 0.825 and so crosses the whole zone, which spans 0.1 to 0.5. A
  // death before x = 0.3 shows that entering is what kills.
  Unit& unit = SpawnUnit(true, {-0.6f, 0.0f, 0.0f}, Straight({-0.6f, 0.0f, 0.0f}, 20));
  Ref<Unit> u(&unit);
  ASSERT_TRUE(RunUntil([&] { return u && u->dead; }, 3.0f));
  EXPECT_LT(u->transform().position().x, 0.3f) << "it dies at the edge, not on the far side";
  EXPECT_EQ(Played("grunt"), 1);
  EXPECT_EQ(Played("hit"), 0);
  ASSERT_TRUE(RunUntil([&] { return !u; }, 1.0f));
}

TEST_F(UnitTest, FiveNodePathTakesFourStepsOfMoveTimeAndStartsOnTheFirstNode) {
  const std::vector<Vec3> path = Straight({0.3f, 0.5f, 0.0f}, 5);
  // Created away from the path, so that the jump onto the first node can be seen.
  GameObject* created = world->Instantiate(gm().FriendUnit, gm().UnitContainer.get(), Vec3{-1.0f, -1.0f, 0.0f});
  Unit& unit = *created->GetComponent<Unit>();
  // Must come before StartFollowPath, which already takes the first step using this value.
  unit.moveTime = 0.3f;
  unit.StartFollowPath(path);
  // It jumps onto the first node, and its first step already takes it one frame along the way.
  const Vec3 at = unit.transform().position();
  EXPECT_FLOAT_EQ(at.y, path[0].y);
  EXPECT_GE(at.x, path[0].x);
  // One frame covers kStep / moveTime of a step: at 30 frames a second, 0.075 / 9, or about 0.0083
  // units.
  EXPECT_LE(at.x - path[0].x, (path[1].x - path[0].x) * kStep / 0.3f + 1e-5f);
  EXPECT_TRUE(unit.followingPath);
  const double start = Time::time;
  Ref<Unit> u(&unit);
  ASSERT_TRUE(RunUntil([&] { return u && Vec3::Distance(u->transform().position(), path[4]) < 1e-5f; }, 3.0f));
  const double took = Time::time - start;
  EXPECT_GE(took, 4 * 0.3 - 1e-4);
  // Four steps of 0.3 s make 1.2 s, and two spare frames a step raise the limit to about 1.47 s.
  EXPECT_LE(took, 4 * 0.3 + 4 * 2 * kStep + 1e-4) << "a frame or two a step beyond the move time";
  EXPECT_GT(u->transform().localScale.x, 0.0f) << "walking right faces right";
  // The unit does not turn idle on the frame it reaches the last node, so a few frames pass first.
  Frames(3);
  EXPECT_FALSE(u->followingPath);
  EXPECT_EQ(u->currentAnimation, "idle");
}

// The shipped step time is shorter than two frames, yet every step costs three at 30 a second (two of
// walking, one on the node): a soldier walks about 0.75 world units a second, and soldiers leaving a
// tower 0.4 s apart walk 4 grid steps apart. The README's tunables table gives these figures.
TEST_F(UnitTest, AtTheShippedStepTimeEveryStepTakesThreeFrames) {
  // The step time comes from the shipped file, so retuning it can fail this test with no change to
  // the code.
  const ContentResult<Tunables> shipped = Tunables::Load(Tunables::DefaultPath());
  ASSERT_TRUE(shipped.ok());
  constexpr int kSteps = 40;  // 3 world units along x
  const std::vector<Vec3> path = Straight({-1.5f, 0.5f, 0.0f}, kSteps + 1);
  GameObject* created = world->Instantiate(gm().FriendUnit, gm().UnitContainer.get(), path[0]);
  Unit& unit = *created->GetComponent<Unit>();
  unit.moveTime = shipped.value->unit.moveTime;
  unit.StartFollowPath(path);
  const double start = Time::time;
  Ref<Unit> u(&unit);
  ASSERT_TRUE(RunUntil([&] { return u && Vec3::Distance(u->transform().position(), path.back()) < 1e-5f; }, 10.0f));
  const double took = Time::time - start;
  // 40 steps of three frames are 120 frames, or 4 s at 30 a second, and 3 units in 4 s give 0.75 a
  // second.
  EXPECT_NEAR(took, kSteps * 3 * kStep, 2 * kStep) << "seconds for " << kSteps << " steps";
  EXPECT_NEAR(3.0 / took, 0.75, 0.02) << "world units a second";
}

TEST_F(UnitTest, AUnitFreezesIdleDuringAPauseAndWalksOnAfterIt) {
  Unit& unit = SpawnUnit(true, {-1.0f, 0.0f, 0.0f}, Straight({-1.0f, 0.0f, 0.0f}, 30));
  Ref<Unit> u(&unit);
  Frames(6);
  EXPECT_EQ(u->skeleton->AnimationName(), "trcanje3");
  gm().Pause(true);
  Frames(2);
  const Vec3 frozen = u->transform().position();
  // Two seconds span several watchdog checks, any of which would remove a unit that counted as
  // standing still.
  Seconds(2.0f);
  ASSERT_TRUE(u) << "a paused walker is still walking for the watchdog";
  EXPECT_EQ(u->transform().position(), frozen);
  EXPECT_EQ(u->skeleton->AnimationName(), "idle");
  // Only the skeleton switches to idle. currentAnimation keeps the name of the walk, which is what
  // plays again after the pause.
  EXPECT_EQ(u->currentAnimation, "trcanje3");
  gm().Unpause(true);
  Frames(3);
  EXPECT_GT(u->transform().position().x, frozen.x);
  EXPECT_EQ(u->skeleton->AnimationName(), "trcanje3");
}

struct KillCase {
  const char* title;
  float deathSpeed;  // the death animation lasts 0.5 s / deathSpeed
  double removedAfter;  // seconds after the kill
};

class KillTest : public UnitTest, public ::testing::WithParamInterface<KillCase> {};

// The kill comes 0.1 s after a watchdog check, so the next check is 0.4 s away.
TEST_P(KillTest, AKilledUnitGoesAtTheEarlierOfItsDeathsEndAndTheNextCheck) {
  const KillCase c = GetParam();
  Unit& unit = SpawnUnit(true, {-1.0f, 0.0f, 0.0f}, Straight({-1.0f, 0.0f, 0.0f}, 40));
  unit.skeleton->timeScale = c.deathSpeed;
  Frames(1);  // its first frame: the first check
  // Three frames at 30 a second put the kill 0.1 s after that check.
  Frames(3);
  unit.Kill();
  unit.Kill();  // a second arrow changes nothing
  EXPECT_TRUE(unit.dead);
  EXPECT_TRUE(unit.killing);
  EXPECT_EQ(unit.currentAnimation, "smrt");
  const double killedAt = Time::time;
  const double gone = GoneAt(unit, 3.0f);
  ASSERT_GE(gone, 0.0);
  EXPECT_NEAR(gone - killedAt, c.removedAfter, 2 * kStep) << c.title;
  // One grunt for two calls: the second Kill did not start the death again.
  EXPECT_EQ(Played("grunt"), 1);
}

// At speed 4 the animation lasts 0.5 / 4 = 0.125 s and ends before the check. At 0.25 it would
// last 2 s, so the check at 0.4 s comes first.
INSTANTIATE_TEST_SUITE_P(DeathLengths, KillTest,
                         ::testing::Values(KillCase{"a quick death ends first", 4.0f, 0.125},
                                           KillCase{"a slow death is cut by the watchdog", 0.25f, 0.4}),
                         [](const auto& test) { return CaseName(test.param.title); });

TEST_F(UnitTest, AUnitWithoutAPathGoesWithinHalfASecondAndStopsItsTowersDeployment) {
  LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 0.0f, 6.0f, 5);
  enemy.canAttack = false;
  PlayLevel(Level({TowerEntry(Side::Friendly, 0.0f, -6.0f, 20), TowerEntry(Side::Neutral, 0.0f, 0.0f, 3), enemy}));
  Tower& tower = TowerAt(0);
  // With production off, the garrison changes only by the units sent, which the last comparison
  // relies on.
  tower.StopGeneratingUnits();
  gm().grid.reset();  // no grid: every path comes back empty
  tower.DeployAllUnits(TowerAt(1).gameObject());
  Frames(1);
  ASSERT_EQ(SentBy(tower.id).size(), 1u);
  const SeenUnit first = SentBy(tower.id).front();
  ASSERT_TRUE(first.unit);
  EXPECT_FALSE(first.unit->followingPath);
  EXPECT_EQ(first.unit->skeleton->AnimationName(), "idle");
  Frames(1);
  const double firstFrame = Time::time;  // the unit's own first frame
  // The reference is kept apart from the list of seen units, so the wait below follows this one
  // soldier.
  Ref<Unit> stuck = first.unit;
  ASSERT_TRUE(RunUntil([&] { return !stuck; }, 1.0f));
  EXPECT_LE(Time::time - firstFrame, 0.5 + 1e-4);
  // Losing the stuck unit ends the whole order: the link to the target is gone and no more
  // soldiers leave.
  EXPECT_FALSE(gm().TowerConnectionExists(tower.id));
  EXPECT_FALSE(tower.deployingUnits);
  // The number is recorded instead of fixed, because more soldiers can leave before the first one
  // is removed.
  const std::size_t sent = SentBy(tower.id).size();
  Seconds(2.0f);
  EXPECT_EQ(SentBy(tower.id).size(), sent) << "the stream has stopped";
  EXPECT_EQ(tower.unitCount, 20 - static_cast<int>(sent));
}

TEST_F(UnitTest, DestroyingAUnitReportsTheChangeOfUnits) {
  int updates = 0;
  const auto token = Tower::_unitUpdate.Subscribe([&] { ++updates; });
  Unit& unit = SpawnUnit(false, {0.0f, 0.0f, 0.0f}, {});
  Frames(1);
  unit.ForceKill();
  EXPECT_EQ(updates, 0) << "destruction takes effect at the end of the frame";
  Frames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(Units().empty());
  // The event is static and outlives the test, while the handler refers to the local counter. Left
  // subscribed, it would write to a dead variable when a later test destroys a unit.
  Tower::_unitUpdate.Unsubscribe(token);
}

}  // namespace
