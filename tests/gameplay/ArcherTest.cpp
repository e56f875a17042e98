/*
 * Plays small battles around a single archer tower and checks which unit it shoots, how often, and
 * what its arrows do in flight. Each test starts with Play, which loads the level and fills the
 * archer pointer that the placing helpers need. Stand then puts soldiers at offsets from the
 * archer, and Watch steps the battle frame by frame, adding new arrows to the shots list that the
 * tests compare with their expected targets and times. The last two tests launch an arrow by hand
 * instead and follow it through a pause or the loss of its target.
 */
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "BattleFixture.h"
#include "content/BattleTemplates.h"
#include "gameplay/Archer.h"
#include "gameplay/Arrow.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Tower.h"
#include "gameplay/Unit.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using Side = LevelFile::Side;

// One archer tower low on the map, a friendly and an idle enemy tower far away, and soldiers placed
// round the archer.
struct ArcherTest : BattleFixture {
  void Play(Side side, int archerLevel) {
    LevelFile::TowerEntry archerTower = TowerEntry(side, 0.0f, -4.0f, 0);
    archerTower.archerLevel = archerLevel;
    LevelFile::TowerEntry enemy = TowerEntry(Side::Enemy, 2.5f, 6.5f, 5);
    enemy.canAttack = false;
    // The archer tower goes first in the list because the next line fetches it as the level's
    // child 0.
    PlayLevel(Level({archerTower, TowerEntry(Side::Friendly, -2.5f, 6.5f, 5), enemy}));
    archer = TowerAt(0).Archer.get();
  }

  Vec3 ArcherAt() const { return archer->transform().position(); }

  // A soldier pacing on the spot at an offset from the archer (world units): a unit without a path to
  // walk is cleared away, so it steps to and fro for a while.
  Unit& Stand(bool friendly, Vec2 offset) {
    const Vec3 at = ArcherAt() + Vec3{offset.x, offset.y, 0.0f};
    std::vector<Vec3> path;
    // Even steps lie on the spot itself and odd ones 0.04 to the right, so the soldier stays
    // within 0.04 of its offset however long the test watches.
    for (int i = 0; i < 600; ++i) path.push_back(at + Vec3{i % 2 ? 0.04f : 0.0f, 0.0f, 0.0f});
    return SpawnUnit(friendly, at, path);
  }

  // Every arrow seen so far, with the frame time it appeared at and its target.
  struct Shot {
    Ref<Arrow> arrow;
    double time;
    // Kept only to be compared with expected objects; it is not dereferenced, since the target may
    // be gone by the time a test checks it.
    GameObject* target;
  };
  // Rounds to whole frames at 30 a second, so 1/30 s gives one frame and 2.5 s gives 75. Looking
  // after every single frame is what makes the recorded time exact to the frame.
  void Watch(float seconds) {
    const int frames = static_cast<int>(seconds * 30.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (GameObject* child : gm().LevelContainer->children()) {
        Arrow* a = child->GetComponent<Arrow>();
        // An arrow that has no target yet is left for a later frame, so a recorded shot has a
        // target from the start.
        if (!a || !a->target) continue;
        const bool known = std::any_of(shots.begin(), shots.end(), [&](const Shot& s) { return s.arrow.get() == a; });
        if (!known) shots.push_back({a, Time::time, a->target.get()});
      }
    }
  }

  Archer* archer = nullptr;
  std::vector<Shot> shots;
};

struct FireRateCase {
  int archerLevel;
  float rate;
};

struct ArcherFireRateTest : ArcherTest, ::testing::WithParamInterface<FireRateCase> {};

TEST_P(ArcherFireRateTest, ShootsTheFirstOfThreeUnitsInRangeAtTheLevelsRate) {
  Play(Side::Friendly, GetParam().archerLevel);
  // Entered in this order, one a frame.
  std::vector<Ref<Unit>> units;
  std::vector<GameObject*> objects;
  // The single watched frame between soldiers fixes their order of entry, and an arrow loosed
  // during the set-up is still recorded.
  for (Vec2 offset : {Vec2{0.7f, 0.2f}, Vec2{-0.7f, 0.2f}, Vec2{0.0f, 0.8f}}) {
    units.push_back(&Stand(false, offset));
    objects.push_back(&units.back()->gameObject());
    Watch(1.0f / 30.0f);
  }
  // Three shots span two waits, so three rates and a bit leave room for a late start: 6.4 s at a
  // rate of 2.0 and 4.9 s at 1.5.
  Watch(3 * GetParam().rate + 0.4f);

  ASSERT_EQ(shots.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shots[i].target, objects[i]) << "shot " << i;
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_GE(shots[i].time - shots[i - 1].time, GetParam().rate - 1e-4);
    // Shots fall on whole frames, so a gap may run up to two and a half frames over the rate: for
    // 1.5 s it must lie between 1.4999 and about 1.583 s.
    EXPECT_LE(shots[i].time - shots[i - 1].time, GetParam().rate + 2.5 / 30.0);
  }
  EXPECT_EQ(Played("bow"), 3);
  // A killed soldier may already have been removed, in which case its Ref tests false; that counts
  // as a kill too.
  for (const auto& u : units) EXPECT_TRUE(!u || u->dead) << "one arrow, one kill";
}

INSTANTIATE_TEST_SUITE_P(Levels, ArcherFireRateTest, ::testing::Values(FireRateCase{1, 2.0f}, FireRateCase{2, 1.5f}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.archerLevel); });

TEST_F(ArcherTest, AUnitBehindAnObstacleIsSkippedForTheNextOneInRange) {
  Play(Side::Friendly, 1);
  // The rock stands at 0.45, halfway to the hidden soldier at 0.9 on the same line, while the
  // other soldier is on the opposite side with nothing between.
  GameObject* rock = world->Instantiate(BattleTemplates::kObstacle, &Level(), ArcherAt() + Vec3{0.45f, 0.0f, 0.0f});
  ASSERT_NE(rock, nullptr);
  GameObject* hidden = &Stand(false, {0.9f, 0.0f}).gameObject();
  Frames(1);
  GameObject* open = &Stand(false, {-0.8f, 0.0f}).gameObject();
  Frames(1);
  ASSERT_EQ(archer->targets.size(), 2u);
  EXPECT_EQ(archer->targets.front().get(), hidden) << "it entered first";
  EXPECT_FALSE(archer->FireRay2D(*hidden));
  // The first look found only the hidden one; the archer waits its fire rate, then takes the next entry.
  Watch(2.5f);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].target, open);
}

TEST_F(ArcherTest, ANeutralArcherShootsAtBothSides) {
  Play(Side::Neutral, 1);
  EXPECT_EQ(archer->enemy, "Both");
  GameObject* friendUnit = &Stand(true, {0.7f, 0.0f}).gameObject();
  Frames(1);
  GameObject* enemyUnit = &Stand(false, {-0.7f, 0.0f}).gameObject();
  // At level 1 the rate is 2 s, so 2.6 s has room for a shot at each soldier but not for a third,
  // due about 4 s after the first.
  Watch(2.6f);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].target, friendUnit);
  EXPECT_EQ(shots[1].target, enemyUnit);
}

struct BossCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  Side side;
  bool bossLevel;
  bool bossMoves;  // a dynamic body, so the range trigger reports a contact
  bool shot;
};

struct ArcherBossTest : ArcherTest, ::testing::WithParamInterface<BossCase> {};

TEST_P(ArcherBossTest, BossTargets) {
  const BossCase& c = GetParam();
  Play(c.side, 1);
  // The fixture builds its levels with the tag "Standard level", so the tag is changed on the
  // loaded level object, before the boss exists.
  if (c.bossLevel) Level().tag = "Boss level";
  GameObject& boss = world->CreateObject("Troll", gm().UnitContainer.get());
  boss.tag = "Boss";
  boss.transform.SetPosition(ArcherAt() + Vec3{0.9f, 0.0f, 0.0f});
  // With its centre 0.9 away and a radius of 0.3, the boss's near edge is 0.6 from the archer.
  boss.AddComponent<CircleCollider2D>().radius = 0.3f;
  if (c.bossMoves) boss.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  gm().Bosses.emplace_back(&boss);
  Watch(0.5f);
  // Looks for this boss among the recorded targets, so the number of arrows does not matter.
  const bool shotAtBoss = std::any_of(shots.begin(), shots.end(), [&](const Shot& s) { return s.target == &boss; });
  EXPECT_EQ(shotAtBoss, c.shot);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ArcherBossTest,
    ::testing::Values(BossCase{"EnemyArcherOnABossLevelTakesATouchingBoss", Side::Enemy, true, false, true},
                      BossCase{"NeutralArcherOnABossLevelTakesATouchingBoss", Side::Neutral, true, false, true},
                      BossCase{"EnemyArcherIgnoresABossEnteringItsRange", Side::Enemy, false, true, false},
                      BossCase{"FriendlyArcherTakesABossEnteringItsRange", Side::Friendly, false, true, true},
                      BossCase{"NeutralArcherTakesABossEnteringItsRange", Side::Neutral, false, true, true},
                      BossCase{"NoContactAndNoBossLevelNoShot", Side::Friendly, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ArcherTest, AnArrowHangsInTheAirDuringAPauseAndFliesItsRestAfterwards) {
  Play(Side::Friendly, 0);
  Unit& target = Stand(false, {2.5f, 1.5f});
  // The Ref can still be tested after the soldier is destroyed, which the plain reference cannot.
  Ref<Unit> victim = &target;
  const Vec3 from = ArcherAt();
  GameObject* arrowObj = world->Instantiate(BattleTemplates::kArrow, gm().LevelContainer.get(), from);
  Ref<Arrow> arrow = arrowObj->GetComponent<Arrow>();
  arrow->target = &target.gameObject();
  Frames(5);  // first frame to start, four of flight
  ASSERT_TRUE(arrow);
  gm().Pause(true);
  // The position is sampled one frame into the pause, and from there on it must not change at all,
  // hence the exact comparisons below.
  Frames(1);
  const Vec3 hanging = arrow->transform().position();
  EXPECT_GT(Vec3::Distance(hanging, from), 0.1f);
  // Far longer than the whole flight, so an arrow that kept counting time while paused would have
  // landed by now.
  Seconds(2.0f);
  ASSERT_TRUE(arrow) << "a pause does not end the flight";
  EXPECT_EQ(arrow->transform().position().x, hanging.x);
  EXPECT_EQ(arrow->transform().position().y, hanging.y);
  ASSERT_TRUE(victim);
  EXPECT_FALSE(victim->dead);
  gm().Unpause(true);
  // Four frames of flight used about 0.13 s, leaving some 0.17 s, so a limit of 0.3 s is enough
  // for the rest but not for much delay.
  ASSERT_TRUE(RunUntil([&] { return !victim || victim->dead; }, 0.3f)) << "the rest of the 0.3 s flight";
}

TEST_F(ArcherTest, AnArrowWhoseTargetVanishesLandsWhereItWasLastSeenAndHitsNoOneElse) {
  Play(Side::Friendly, 0);
  Unit& target = Stand(false, {2.0f, 1.0f});
  Ref<Unit> bystander = &Stand(false, {2.0f, 1.0f});  // on the same spot
  GameObject* arrowObj = world->Instantiate(BattleTemplates::kArrow, gm().LevelContainer.get(), ArcherAt());
  Ref<Arrow> arrow = arrowObj->GetComponent<Arrow>();
  arrow->target = &target.gameObject();
  const double launched = Time::time;
  Frames(3);
  // Read before the kill, because the target's transform may not be usable afterwards.
  const Vec3 lastSeen = target.transform().position();
  target.ForceKill();
  Vec3 landed{};
  for (int i = 0; i < 30 && arrow; ++i) {
    // Sampled before each step, so when the arrow is destroyed this still holds the last position
    // it was seen at.
    landed = arrow->transform().position();
    Frames(1);
  }
  ASSERT_FALSE(arrow) << "destroyed at the end of its flight";
  // The flight's 0.3 s plus four frames, about 0.43 s in all.
  EXPECT_LE(Time::time - launched, 0.3 + 4.0 / 30.0);
  // The tolerance is a little wider than the 0.04 the soldier paces.
  EXPECT_NEAR(landed.x, lastSeen.x, 0.05f);
  EXPECT_NEAR(landed.y, lastSeen.y, 0.05f);
  ASSERT_TRUE(bystander);
  EXPECT_FALSE(bystander->dead) << "an arrow only strikes its own target";
}

}  // namespace
